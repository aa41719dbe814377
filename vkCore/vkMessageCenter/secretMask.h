#pragma once

#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkString/vkString.h"

#include <cstddef>
#include <string>

namespace Velkor
{
namespace MessageCenter
{

// The extent of a connection-string value that starts at `start`. A value that begins with '"'
// is quoted: it runs to the next '"' that is not doubled ('""' stands for one '"'), so it may hold
// ";" and "="; any other value runs to the next ";".
struct stConnectionValue
{
    size_t end = 0;           // the index of the ";" that closes the pair, else the text's length
    bool closed = false;      // a ";" closes the pair
    bool quoted = false;      // the value begins with '"'
    bool quoteClosed = false; // ... and has its closing quote
    size_t quoteEnd = 0;      // just past the closing quote (the text's length without one)
};
stConnectionValue ReadConnectionValue(const char* text, size_t length, size_t start);
// The value as the parser reads it: a quoted value without its quotes and with '""' made '"'
// (what follows its closing quote is not part of it); an unquoted one as it stands, blanks
// included.
std::string ConnectionValueText(const char* text, size_t start, const stConnectionValue& value);

// Masks the value of every "password" key (any letter case, blanks before its "=") as the
// connection-string parser reads it: up to the ";" that closes the pair, blanks included (a
// quoted value to the ";" after its closing quote), or without a ";" up to the next blank or line
// end (a quoted one to the text's end). "user=a;password =s e;" gives "user=a;password =***;".
// Every output that shows or stores message texts passes them through it.
XString MaskSecretsInText(const XString& text);
// The message's text masked, except for a CMessageStringPlain, whose text holds no secret.
XString MaskSecretsInMessage(const IMessage& message);

} // namespace MessageCenter
} // namespace Velkor
