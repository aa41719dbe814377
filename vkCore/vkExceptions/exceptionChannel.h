#pragma once

// The link between raising and the "exception" channel. The exceptions module
// does not know the message center: the message center installs these two
// functions when its default channels are set up. With none installed, a raise
// logs nothing and builds no text.

namespace String
{
class CSmartString;
}

namespace Velkor
{
struct stLocationInfo;

// True when the "exception" channel has an output; asked before any text is built.
typedef bool (*TExceptionChannelActiveFn)();
// Writes one message to the "exception" channel: the code location of the
// writing function and the complete message text ("#EXCEPTION:...").
typedef void (*TExceptionChannelWriteFn)(const stLocationInfo& location, const String::CSmartString& text);

// Installs the pair (both or neither); null pointers remove the writer.
void SetExceptionChannelWriter(TExceptionChannelActiveFn isActive, TExceptionChannelWriteFn write);
// True when a writer is installed and its channel is active.
bool IsExceptionChannelActive();

// Writes one message (ending with its new line) to the "error" channel; the message
// center installs it with its default channels, null removes it.
typedef void (*TErrorChannelWriteFn)(const stLocationInfo& location, const String::CSmartString& text);
void SetErrorChannelWriter(TErrorChannelWriteFn write);
// Through the installed writer, else to the standard error stream; never raises.
void WriteToErrorChannel(const stLocationInfo& location, const String::CSmartString& text);
} // namespace Velkor
