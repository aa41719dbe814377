#pragma once

// The XSLT extension of the ORM attributes and the command-line XSLT mode.

namespace Velkor
{
class CCommandLineParser;
}

namespace Logic
{
class COrmAttributeXmlHelperXslt
{
public:
    static void Register();
};

class CXsltProc
{
public:
    // The stylesheet, input and output from the options, with the data file available.
    static int ProceedWithGfs(Velkor::CCommandLineParser& parser);
};
} // namespace Logic
