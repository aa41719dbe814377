#pragma once

// The framework's earlier command-line interface: a parser that splits its stored text again
// on every query, and a ready map of option names to values. An option is a token that begins
// with '-'; its values are the tokens that follow it up to the next such token.

#include "vkCore/vkString/vkString.h"

#include <map>
#include <vector>

namespace Velkor
{
namespace Obsolete
{

class ICommandLineParserOld
{
public:
    virtual XString GetCommandLine() const = 0;
    // exact: the whole token, dashes included, must equal the name; otherwise the name after
    // the leading dashes is compared ignoring case.
    virtual bool ExistOption(const XString& name, bool exact) const = 0;
    virtual std::vector<XString> GetOptionParams(XString name, bool exact) const = 0;
    // Value index of the option; null when absent.
    virtual XString GetOptionParam(XString name, unsigned long index, bool exact) const = 0;

protected:
    ~ICommandLineParserOld() = default;
};

class CCommandLineParserOld : public ICommandLineParserOld
{
public:
    explicit CCommandLineParserOld(const char* commandLine);
    // The arguments joined by blanks, each one that contains a blank between double quotes.
    CCommandLineParserOld(int argc, char** argv);

    XString GetCommandLine() const override;
    bool ExistOption(const XString& name, bool exact) const override;
    std::vector<XString> GetOptionParams(XString name, bool exact) const override;
    XString GetOptionParam(XString name, unsigned long index, bool exact) const override;

    // The first token.
    XString GetExecutable() const;
    // The number of tokens less one.
    size_t GetOptionParamsCount() const;
    static bool TestOptionName(const XString& token, const XString& name, bool exact);
    static bool IsOptionName(const XString& token);

private:
    std::vector<XString> GetTokens() const;

    XString m_commandLine;
};

// Answers from a copy of a map of option names to values: exact look-ups only, one value each.
class CCommandLineStringMapOld : public ICommandLineParserOld
{
public:
    explicit CCommandLineStringMapOld(const std::map<XString, XString>& options);

    XString GetCommandLine() const override;
    bool ExistOption(const XString& name, bool exact) const override;
    std::vector<XString> GetOptionParams(XString name, bool exact) const override;
    XString GetOptionParam(XString name, unsigned long index, bool exact) const override;

private:
    std::map<XString, XString> m_options;
};

} // namespace Obsolete
} // namespace Velkor
