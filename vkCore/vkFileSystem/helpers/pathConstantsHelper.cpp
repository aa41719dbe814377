#include "vkCore/vkFileSystem/helpers/pathConstantsHelper.h"
#include "vkCore/vkFileSystem/filePath/pathText.h"

#include "vkCore/vkExceptions/exception.h"

#include <cctype>

namespace Velkor
{

XString CPathConstantsHelper::ReplaceFilePathConstants(XString text)
{
    if (text.IsNull())
        return text;
    const std::string value = FsText::Str(text);
    const size_t start = value.find('$');
    if (start == std::string::npos)
        return text;
    size_t end = start + 1;
    while (end < value.size() && (std::isalnum(static_cast<unsigned char>(value[end])) || value[end] == '_') &&
           static_cast<unsigned char>(value[end]) < 0x80)
        ++end;
    VK_THROW_EXCEPTION_MSG("Can't translate variable [%ts] in file path", FsText::X(value.substr(start, end - start)));
}

} // namespace Velkor
