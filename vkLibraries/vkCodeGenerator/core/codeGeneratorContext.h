/*
 * Holds the two halves of the walk's data: a fixed graph of definitions saying what may appear
 * where, and a short-lived state for the element being written. A handler receives the state alone
 * and reaches attributes, position and output through it.
 */
#pragma once

// The element definitions of a code generator and the walk state of one element.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <list>
#include <map>

namespace Velkor
{
namespace CodeGenerator
{
class CCodeGeneratorAbstract;
struct stCurrentLevelDefs;

// A plain function pointer, so handlers are free or static functions and keep no state of their
// own.
typedef void (*TElementCallback)(stCurrentLevelDefs& level);

// One known element: its handler and the elements allowed as its children (not owned).
struct StructureDefinition
{
    StructureDefinition(const char* name, TElementCallback handler) : name(name), handler(handler) {}
    // Stores the address, so the child must outlive this definition. A second child with the same
    // name replaces the first.
    void AddChild(StructureDefinition& child) { children[child.name] = &child; }

    XString name;
    TElementCallback handler;
    std::map<XString, StructureDefinition*> children;
};

struct stCurrentLevelDefs
{
    enum
    {
        // The numbers do not follow the order of the calls: between comes before end.
        enmPhaseBegin = 0,
        enmPhaseEnd = 1,
        enmPhaseBetween = 2,
    };

    stCurrentLevelDefs(CCodeGeneratorAbstract* generator, const StructureDefinition* definition, XmlElement element,
                       std::list<XString>& output, bool isFirst, bool isLast, int64_t level, int64_t width);

    XString GetParam(const char* name, const char* defaultValue = nullptr);
    bool HasParam(const char* name) const;
    size_t GetChildCount() const;
    XString GetInnerContent() const;
    TElementCallback GetElementCallback() const { return definition->handler; }
    XString GetIndentionString() const;

    void SetCode(const char* text);
    void AppendCode(const char* text);
    template <typename... Args>
    void SetCodeFmt(const char* format, const Args&... args)
    {
        // Formatted first and then written as plain text, so a percent sign in an argument is not
        // read as a format.
        XString text;
        text.Format(format, args...);
        SetCode(text.GetString());
    }
    template <typename... Args>
    void AppendCodeFmt(const char* format, const Args&... args)
    {
        XString text;
        text.Format(format, args...);
        AppendCode(text.GetString());
    }

    CCodeGeneratorAbstract* generator;
    const StructureDefinition* definition;
    XString name;
    XmlElement element;
    // Shared by all levels of one walk.
    std::list<XString>& output;
    int phase;
    bool isFirst;
    bool isLast;
    bool hasChildElements;
    // Set by a handler to have the next child continue the current line.
    bool appendNextChild;
    // Set by the walk on that child, and cleared by its first write.
    bool appendMode;
    // The nesting depth for indentation, changed by the handlers and not by the walk, so an
    // element that leaves it alone adds no indentation.
    int64_t level;
    int64_t width;
};
} // namespace CodeGenerator
} // namespace Velkor
