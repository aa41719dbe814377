#pragma once

// The XSLT extension of the ORM attributes.

namespace Logic
{
class COrmAttributeXmlHelperXslt
{
public:
    static void Register();
};
} // namespace Logic
