#include "vkApplication/vkControllers/exceptionHandler.h"

namespace Velkor
{

bool CApplicationExceptionHandlerDefault::onException(const XValidatorResult&, QObject*, QEvent*)
{
    return false;
}
bool CApplicationExceptionHandlerDefault::onException(Velkor::CException&, QObject*, QEvent*)
{
    return false;
}
bool CApplicationExceptionHandlerDefault::onException(boost::exception&, QObject*, QEvent*)
{
    return false;
}
bool CApplicationExceptionHandlerDefault::onException(std::exception&, QObject*, QEvent*)
{
    return false;
}
bool CApplicationExceptionHandlerDefault::onUnknownException(QObject*, QEvent*)
{
    return false;
}

} // namespace Velkor
