// Runs a stylesheet of the store with the tool's XSLT layer the way the markup script tools
// run it: every parameter value is handed over as a string literal, and the result document
// is saved by the XML layer.
//
//   vantorDataStylesheetRun STYLESHEET INPUT OUTPUT [NAME=VALUE]...

#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XsltExtension.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include "vkCore/vkExceptions/assertHandler.h"
#include "vkCore/vkExceptions/exception.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    Velkor::InstallRaisingAssertHandler();
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: vantorDataStylesheetRun STYLESHEET INPUT OUTPUT [NAME=VALUE]...\n");
        return 2;
    }
    try
    {
        Velkor::Xml::RegisterXsltExtensions();
        Velkor::CXsltManipulator stylesheet;
        Velkor::CXmlManipulator input;
        if (!stylesheet.LoadFromFile(Velkor::CFilePath(argv[1])) || !input.LoadFromFile(Velkor::CFilePath(argv[2])))
        {
            std::fprintf(stderr, "Error: cannot load [%s] or [%s]\n", argv[1], argv[2]);
            return 1;
        }
        String::mapString parameters;
        for (int i = 4; i < argc; ++i)
        {
            const std::string pair = argv[i];
            const size_t equals = pair.find('=');
            if (equals == std::string::npos || pair.find('\'') != std::string::npos)
            {
                std::fprintf(stderr, "Error: parameter [%s] is not NAME=VALUE without an apostrophe\n", argv[i]);
                return 2;
            }
            parameters[XString(pair.substr(0, equals).c_str())] =
                XString(("'" + pair.substr(equals + 1) + "'").c_str());
        }
        Velkor::XmlManipulator result = stylesheet.TransformXml(input, parameters);
        if (!result || !result->SaveToFile(Velkor::CFilePath(argv[3])))
        {
            std::fprintf(stderr, "Error: no result document written to [%s]\n", argv[3]);
            return 1;
        }
    }
    catch (const Velkor::CException& e)
    {
        std::fprintf(stderr, "Error: %s\n", e.GetMessage().GetString());
        return 1;
    }
    return 0;
}
