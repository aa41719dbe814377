#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptBindingSupport.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptStringTools.h"

#include <QScriptEngine>

namespace Velkor
{
namespace QtScript
{
namespace
{
// A script's lines name the tool as their location, at fixed lines.
void WriteToChannel(const MessageCenter::IMessageChannel* channel, const char* function, long line, const QString& text)
{
    if (!IsChannelActive(channel))
        return;
    const stLocationInfo location(__FILE__, line, function);
    // A byte of a name that is not UTF-8 shows as \xHH, as in the tool's own lines.
    vkTraceFileLineCategoryWritter(*channel, location).Write("%s\n", String::QtToText(text).c_str());
}
} // namespace

void CMessageCenterToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    engine->globalObject().setProperty(
        "MessageCenter", engine->newQObject(new CMessageCenterToolsPrototype(), QScriptEngine::ScriptOwnership));
}

void CMessageCenterToolsPrototype::Trace(QString strTrace)
{
    VK_SCRIPT_VOID_SLOT({ WriteToChannel(MessageCenter::g_channelTrace, "Trace", 16, strTrace); });
}

void CMessageCenterToolsPrototype::Message(QString strTrace)
{
    // A script has one slot for what the user reads: its warnings and errors go to the error channel.
    const bool trouble = strTrace.startsWith(QLatin1String("Warning")) || strTrace.startsWith(QLatin1String("Error"));
    VK_SCRIPT_VOID_SLOT({
        WriteToChannel(trouble ? MessageCenter::g_channelError : MessageCenter::g_channelMessage, "Message", 21,
                       strTrace);
    });
}

void CMessageCenterToolsPrototype::ProgressSetMessage(QString strName, QString strText)
{
    VK_SCRIPT_VOID_SLOT({
        Debug::vkProgressAccessor().SetProgressMessage(String::QtToText(strName).c_str(),
                                                       String::QtToText(strText).c_str());
    });
}
} // namespace QtScript
} // namespace Velkor
