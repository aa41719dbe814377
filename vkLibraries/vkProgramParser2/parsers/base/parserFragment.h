#pragma once

// The one contract between parsers and notifiers: the fragment record with its numbered
// parameters, and the receiver of fragments.

#include "vkLibraries/vkProgramParser2/parsers/context/parserContext.h"

#include <cstdint>
#include <map>

namespace ProgramParser2
{

enum
{
    PARSER_FLAG_MOVE = 1,
    PARSER_FLAG_REQUIRED = 4
};

enum
{
    FRAGMENT_GROUP_BEGIN = 1,
    FRAGMENT_GROUP_END = 2,
    FRAGMENT_WHOLE = 3
};

typedef std::map<uint64_t, XString> TmapParserParams;

// "true" at the beginning of an annotation group read from a doc comment between the words of a
// declaration, whose text the declaration's fragment holds.
const uint64_t kParamInDeclaration = 16;

struct stParserFragmentInfo
{
    int32_t m_kind = 0;
    XString m_type{XString::GetNullString()};
    XString m_content{XString::GetNullString()};
    XString m_innerContent{XString::GetNullString()};
    XString m_openingContent{XString::GetNullString()};
    XString m_closingContent{XString::GetNullString()};
    const TmapParserParams* m_params = nullptr;

    XString GetParam(uint64_t number, bool mandatory) const;
};

class IParserNotifier
{
public:
    virtual ~IParserNotifier() {}
    virtual void onParsedFragment(const stParserFragmentInfo& info) = 0;
};

} // namespace ProgramParser2
