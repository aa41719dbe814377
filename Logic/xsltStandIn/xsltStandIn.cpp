#include "Logic/xsltStandIn/xsltStandIn.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"

namespace Logic
{
void COrmAttributeXmlHelperXslt::Register() {}

int CXsltProc::ProceedWithGfs(Velkor::CCommandLineParser&)
{
    VK_THROW_EXCEPTION_MSG("[%s] is not available in this build", "Logic::CXsltProc::ProceedWithGfs");
}
} // namespace Logic
