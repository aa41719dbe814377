#pragma once

// One way to carry a C++ exception across libxml2 / libxslt frames, which cannot unwind it:
// the callback catches what its body throws, keeps it for the calling thread and stops the
// engine with the engine's own error call; the code that started the engine raises the kept
// exception again once the engine has returned.
//
//   static void myFunction(xmlXPathParserContext* ctxt, int count)
//   {
//       Velkor::Xml::CCallbackExceptionCarrier::GuardXPath(ctxt, [&] { ... });
//   }

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <exception>
#include <utility>

namespace Velkor
{
namespace Xml
{
class CCallbackExceptionCarrier
{
public:
    CCallbackExceptionCarrier() = delete;

    // Keeps the exception for the calling thread; the first one kept wins until it is taken.
    static void Keep(std::exception_ptr exception);
    static bool HasException();
    static void Reset();
    // Raises the kept exception (and forgets it); does nothing when none is kept.
    static void RethrowIfAny();
    // A short text of an exception for the engine's own error report.
    static XString Describe(std::exception_ptr exception);

    // Reports the text through xsltTransformError and stops the transformation.
    static void StopTransformation(xsltTransformContext* context, const char* text);
    // The same from an XPath function callback (the transformation is taken from ctxt);
    // the XPath evaluation is ended as well.
    static void StopXPathEvaluation(xmlXPathParserContext* context, const char* text);

    // Runs body; an exception it throws is kept and the transformation stopped.
    template <class TBody>
    static void GuardTransformation(xsltTransformContext* context, TBody&& body)
    {
        try
        {
            std::forward<TBody>(body)();
        }
        catch (...)
        {
            std::exception_ptr exception = std::current_exception();
            Keep(exception);
            StopTransformation(context, Describe(exception));
        }
    }

    template <class TBody>
    static void GuardXPath(xmlXPathParserContext* context, TBody&& body)
    {
        try
        {
            std::forward<TBody>(body)();
        }
        catch (...)
        {
            std::exception_ptr exception = std::current_exception();
            Keep(exception);
            StopXPathEvaluation(context, Describe(exception));
        }
    }
};
} // namespace Xml
} // namespace Velkor
