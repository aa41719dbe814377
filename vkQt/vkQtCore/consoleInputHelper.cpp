#include "vkQt/vkQtCore/consoleInputHelper.h"

#include "vkCore/vkString/vkString.h"

#include <QRegExp>
#include <QString>

#include <iostream>
#include <string>

namespace Velkor
{
namespace QtExt
{
XString CConsoleInputHelper::ReadFromLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return XString("");
    return XString(line.c_str());
}

XString CConsoleInputHelper::ReadFromLineWithRegexValidation(XString pattern)
{
    const QRegExp expression(pattern.AsQString(false), Qt::CaseInsensitive, QRegExp::RegExp);
    const XString line = ReadFromLine();
    if (line.IsEmpty() || expression.exactMatch(line.AsQString(false)))
        return line;
    return String::NullString();
}
} // namespace QtExt
} // namespace Velkor
