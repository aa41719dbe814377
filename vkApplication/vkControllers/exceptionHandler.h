#pragma once

// The handlers the application asks about exceptions that escaped its work, and the default
// one at the bottom of its handler stack.

#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkExceptions/exception.h"

#include <exception>

class QObject;
class QEvent;

namespace boost
{
class exception;
}

namespace Velkor
{

class IApplicationExceptionHandler
{
public:
    virtual ~IApplicationExceptionHandler() = default;
    // Each answers true when the exception is dealt with and the application may go on.
    virtual bool onException(const XValidatorResult& result, QObject* receiver, QEvent* event) = 0;
    virtual bool onException(Velkor::CException& exception, QObject* receiver, QEvent* event) = 0;
    virtual bool onException(boost::exception& exception, QObject* receiver, QEvent* event) = 0;
    virtual bool onException(std::exception& exception, QObject* receiver, QEvent* event) = 0;
    virtual bool onUnknownException(QObject* receiver, QEvent* event) = 0;
};

class CApplicationExceptionHandlerDefault : public IApplicationExceptionHandler
{
public:
    bool onException(const XValidatorResult& result, QObject* receiver, QEvent* event) override;
    bool onException(Velkor::CException& exception, QObject* receiver, QEvent* event) override;
    bool onException(boost::exception& exception, QObject* receiver, QEvent* event) override;
    bool onException(std::exception& exception, QObject* receiver, QEvent* event) override;
    bool onUnknownException(QObject* receiver, QEvent* event) override;

    void SetSendWithoutFluffyDialog(bool value) { m_sendWithoutFluffyDialog = value ? 1 : 0; }

private:
    long m_sendWithoutFluffyDialog = 0;
};

} // namespace Velkor
