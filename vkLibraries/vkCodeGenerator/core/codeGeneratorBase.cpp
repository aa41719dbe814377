/*
 * Walks an XML tree and lets the handler of each element write into a shared list of lines. The
 * Generate methods load or take an element and pass it to BeginGenerate, which clears the lines,
 * checks the root and starts the recursion. Each element gets its own level state, through which
 * its handler adds lines or extends the last one. The result methods then join the lines, so they
 * reflect the latest run.
 */
#include "vkLibraries/vkCodeGenerator/core/codeGeneratorBase.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

namespace Velkor
{
namespace CodeGenerator
{
// The output reference points at the generator's own line list, so all levels of a walk write to
// the same place. Level and width are copies: what a child does to them does not reach its parent.
stCurrentLevelDefs::stCurrentLevelDefs(CCodeGeneratorAbstract* generator, const StructureDefinition* definition,
                                       XmlElement element, std::list<XString>& output, bool isFirst, bool isLast,
                                       int64_t level, int64_t width)
    : generator(generator), definition(definition), name(definition->name), element(element), output(output),
      phase(enmPhaseBegin), isFirst(isFirst), isLast(isLast), hasChildElements(element->GetChildElementsCount() > 0),
      appendNextChild(false), appendMode(false), level(level), width(width)
{
}

XString stCurrentLevelDefs::GetParam(const char* paramName, const char* defaultValue)
{
    return element->GetAttribute(paramName, defaultValue);
}

bool stCurrentLevelDefs::HasParam(const char* paramName) const
{
    return element->HasAttribute(paramName);
}

size_t stCurrentLevelDefs::GetChildCount() const
{
    return element->GetChildElementsCount();
}

XString stCurrentLevelDefs::GetInnerContent() const
{
    return element->GetInnerContent();
}

XString stCurrentLevelDefs::GetIndentionString() const
{
    // The guard also protects the conversion below, where a negative product would become a huge
    // count.
    if (!generator->IsIndent() || level <= 0 || width <= 0)
        return XString("");
    // Width 4 at level 2 gives eight spaces.
    return XString(' ', static_cast<size_t>(width * level));
}

void stCurrentLevelDefs::SetCode(const char* text)
{
    // Append mode lasts for one write: AppendCode clears it, and the next SetCode of the same
    // element starts a line again.
    if (appendMode)
    {
        AppendCode(text);
        return;
    }
    XString line = GetIndentionString();
    line += text;
    output.push_back(line);
}

// With no line written yet, the text starts the first line.
void stCurrentLevelDefs::AppendCode(const char* text)
{
    // Any append uses up both flags, so a handler that wants its next child appended has to set
    // the flag after writing.
    appendNextChild = false;
    appendMode = false;
    if (output.empty())
        output.push_back(XString(""));
    output.back() += text;
}

CCodeGeneratorAbstract::CCodeGeneratorAbstract() : m_indent(true), m_finalSeparator(true), m_indentWidth(2) {}

// Failure is reported by an exception; the return value is true whenever the call returns.
bool CCodeGeneratorAbstract::GenerateFromBuffer(const XString& xml)
{
    CXmlManipulator document;
    if (!document.LoadFromBuffer(xml, CFilePath(XString(""))))
        VK_THROW_EXCEPTION_MSG("CCodeGeneratorAbstract failed, error loading XML buffer");
    BeginGenerate(document.GetRootElement());
    return true;
}

bool CCodeGeneratorAbstract::GenerateFromFile(const XString& path, bool startAtFirstChild)
{
    CXmlManipulator document;
    if (!document.LoadFromFile(CFilePath(path)))
        VK_THROW_EXCEPTION_MSG("CCodeGeneratorAbstract failed, error loading XML file [%ts] ", path);
    XmlElement root = document.GetRootElement();
    // For documents in which the generator's root element is wrapped in another element.
    if (startAtFirstChild)
    {
        root = root->GetFirstChildElement();
        if (!root)
            VK_THROW_EXCEPTION_MSG("CCodeGeneratorAbstract failed, XML file [%ts] has no element to start from", path);
    }
    BeginGenerate(root);
    return true;
}

bool CCodeGeneratorAbstract::GenerateFromElement(XmlElement element)
{
    BeginGenerate(element);
    return true;
}

// An element that the definitions do not know is an error of the input document.
void CCodeGeneratorAbstract::BeginGenerate(XmlElement root)
{
    // Cleared before the root is checked, so a refused root leaves an empty result. An error
    // deeper in the tree leaves the lines written up to that point.
    m_lines.clear();
    StructureDefinition& definition = OnBeginCodeGenerator();
    const XString rootName = root->GetName();
    if (rootName != definition.name)
        VK_THROW_EXCEPTION_MSG("Code generator: unexpected root element [%ts], expected [%ts]", rootName,
                               definition.name);
    // The root has no siblings, so it counts as both first and last, and it starts without
    // indentation.
    stCurrentLevelDefs level(this, &definition, root, m_lines, true, true, 0, m_indentWidth);
    RecursiveGenerateCode(level);
}

// For two children the order is begin, first child, between, second child, end. An element without
// children gets begin and end alone. The same level object serves all phases, so a handler can
// undo at end what it changed at begin.
void CCodeGeneratorAbstract::RecursiveGenerateCode(stCurrentLevelDefs& level)
{
    level.phase = stCurrentLevelDefs::enmPhaseBegin;
    level.definition->handler(level);
    XmlElementList children = level.element->GetChildElements();
    const size_t count = children->size();
    size_t index = 0;
    for (XmlElement child : *children)
    {
        const XString childName = child->GetName();
        // Looked up among the children of this parent, so one element name can have different
        // handlers in different places.
        auto found = level.definition->children.find(childName);
        if (found == level.definition->children.end())
            VK_THROW_EXCEPTION_MSG("Code generator: element [%ts] is not allowed inside [%ts]", childName, level.name);
        // Created after the parent's begin phase, so it starts with the level as that handler left
        // it.
        stCurrentLevelDefs childLevel(this, found->second, child, m_lines, index == 0, index + 1 == count, level.level,
                                      level.width);
        if (level.appendNextChild)
        {
            // The request passes to one child and is then withdrawn, so a second child starts its
            // own line.
            childLevel.appendMode = true;
            level.appendNextChild = false;
        }
        RecursiveGenerateCode(childLevel);
        if (index + 1 < count)
        {
            level.phase = stCurrentLevelDefs::enmPhaseBetween;
            level.definition->handler(level);
        }
        ++index;
    }
    level.phase = stCurrentLevelDefs::enmPhaseEnd;
    level.definition->handler(level);
}

XString CCodeGeneratorAbstract::GetResultAsString(const XString& separator) const
{
    XString result("");
    bool first = true;
    for (const XString& line : m_lines)
    {
        if (!first)
            result += separator;
        result += line;
        first = false;
    }
    // Applies to an empty result too, which then consists of the separator alone.
    if (m_finalSeparator)
        result += separator;
    return result;
}

bool CCodeGeneratorAbstract::SaveResultToFile(const XString& path) const
{
    // Lines are joined with a plain line feed on every platform.
    if (!CFileHelper::SaveStringToFileUTF8(CFilePath(path), GetResultAsString(XString("\n"))))
        VK_THROW_EXCEPTION_MSG("Code generator: writing the result to [%ts] failed", path);
    return true;
}

void CCodeGeneratorAbstract::OnElement_TextLine(stCurrentLevelDefs& level)
{
    if (level.phase != stCurrentLevelDefs::enmPhaseBegin)
        return;
    // First means first among the parent's child elements. This suits a separating line, which is
    // wanted between elements but not at the top.
    if (level.isFirst && level.GetParam("do-not-add-as-first-child").AsBool(false))
        return;
    const XString text = level.GetInnerContent();
    if (level.GetParam("type") == "append")
        level.AppendCode(text.GetString());
    else
        level.SetCode(text.GetString());
}
} // namespace CodeGenerator
} // namespace Velkor
