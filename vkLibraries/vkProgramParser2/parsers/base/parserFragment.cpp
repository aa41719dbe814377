/*
 * Looks up a numbered parameter of a fragment and treats an absent map and an absent number alike:
 * an optional parameter gives a null string, a mandatory one throws.
 */
#include "vkLibraries/vkProgramParser2/parsers/base/parserFragment.h"

#include "vkCore/vkExceptions/exception.h"

namespace ProgramParser2
{

XString stParserFragmentInfo::GetParam(uint64_t number, bool mandatory) const
{
    if (!m_params)
    {
        if (mandatory)
            VK_THROW_EXCEPTION_MSG("Can't get param [%d]. Missing [TmapParserParams] IS NULL", int(number));
        return XString(XString::GetNullString());
    }
    auto found = m_params->find(number);
    if (found == m_params->end())
    {
        if (mandatory)
            VK_THROW_EXCEPTION_MSG("Can't get param [%d]. [TmapParserParams] desn't contain it.", int(number));
        return XString(XString::GetNullString());
    }
    // The stored text comes back unchecked, so a mandatory parameter can still be null.
    return found->second;
}

} // namespace ProgramParser2
