#pragma once

// Builds a one-template stylesheet around one extension function call or one instruction,
// applies it to a document and returns the output in a compact one-line form.

#include "vkCore/vkString/vkString.h"

class XsltExtensionTestFixture
{
public:
    void SetDefaultTestURI(XString uri) { m_defaultTestUri = uri; }
    XString TestXslt(XString xml, XString xslt);
    XString ConstructXsltWithFunction(XString call, XString uri);
    XString ConstructXsltWithElement(XString body, XString uri, XString namespaces, XString templates);
    XString TestXsltFunction(XString call, XString xml);
    XString TestXsltElement(XString body, XString xml, XString namespaces, XString templates);

private:
    XString m_defaultTestUri;
};
