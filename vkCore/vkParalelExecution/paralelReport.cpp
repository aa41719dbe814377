#include "vkCore/vkParalelExecution/paralelReport.h"

#include "vkCore/vkExceptions/exception.h"

#include <boost/exception/diagnostic_information.hpp>

namespace Velkor
{
namespace Paralel
{

XString DescribeException(std::exception_ptr exception)
{
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const CException& e)
    {
        return e.GetDiagnosticInformation();
    }
    catch (const boost::exception& e)
    {
        return XString(boost::diagnostic_information(e, true).c_str());
    }
    catch (const std::exception& e)
    {
        return XString(e.what());
    }
    catch (...)
    {
    }
    return XString("unknown exception");
}

void ReportCurrentException(const char* format, const char* file, int line, const char* function)
{
    try
    {
        if (!IsChannelActive(MessageCenter::g_channelMessage))
            return;
        const XString text = DescribeException(std::current_exception());
        const stLocationInfo location(file, line, function);
        vkTraceFileLineCategoryWritter(*MessageCenter::g_channelMessage, location).Write(format, text);
    }
    catch (...)
    {
        // Reporting must not end the reporting thread.
    }
}

void ReportFailedCheck(const char* name)
{
    VK_CHECK(false, name);
}

} // namespace Paralel
} // namespace Velkor
