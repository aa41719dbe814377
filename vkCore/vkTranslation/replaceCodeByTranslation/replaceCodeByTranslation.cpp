#include "vkCore/vkTranslation/replaceCodeByTranslation/replaceCodeByTranslation.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <cstring>
#include <vector>

namespace Velkor
{
namespace
{
using MessageCenter::g_channelMessage;

const long g_nullLine = Velkor::kNullInteger;

bool SameBytes(const XString& a, const XString& b)
{
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), a.GetLength()) == 0;
}

// The "line" attribute as a number; missingLine when the attribute is absent.
long LineOf(CXmlElement& location, long missingLine)
{
    const XString line = location.GetAttribute("line", nullptr);
    return line.IsNull() ? missingLine : line.AsLong(false);
}

// An XPath string literal of the text, whatever quotes it holds.
XString XPathLiteral(const XString& text)
{
    if (text.Find('\'') == size_t(-1))
        return XString(XString::FromFormat("'%ts'", text));
    if (text.Find('"') == size_t(-1))
        return XString(XString::FromFormat("\"%ts\"", text));
    XString literal("concat(");
    CStringTokenizer parts(text.GetString(), "'", nullptr, false);
    for (size_t i = 0; i < parts.GetItemsCount(); ++i)
        literal.AppendFormat(i == 0 ? "'%ts'" : ", \"'\", '%ts'", parts.GetItem(i));
    literal += ")";
    return literal;
}

void LoadDocument(CXmlManipulator& document, const CFilePath& file)
{
    if (!document.LoadFromFile(file))
        VK_THROW_EXCEPTION_MSG("Can't load translation file [%ts]", file.GetAsStringRef());
}

void SaveDocument(CXmlManipulator& document, const CFilePath& file)
{
    if (!document.SaveToFile(file))
        VK_THROW_EXCEPTION_MSG("Can't save translation file [%ts]", file.GetAsStringRef());
}

XString ChildContent(CXmlElement& element, const char* name)
{
    const XmlElement child = element.GetFirstChildElemenByTagName(name);
    return child ? child->GetInnerContent() : String::NullString();
}
} // namespace

CReplaceCodeByTranslation::CReplaceCodeByTranslation(const CFilePath& tsFile,
                                                     const std::listEx<CFilePath>& otherTsFiles)
    : m_tsFile(tsFile), m_otherTsFiles(otherTsFiles)
{
}

void CReplaceCodeByTranslation::ReplaceTexts()
{
    ReplaceTextsInCodeFiles();
    ReplaceTextsInOtherTsFiles();
    RemoveObsoleteTexts();
}

void CReplaceCodeByTranslation::ReplaceTextsInCodeFiles()
{
    const CFilePath folder = m_tsFile.GetPath();
    CXmlManipulator document;
    LoadDocument(document, m_tsFile);
    int count = 0;
    const XmlElementList messages = document.GetXPathAsElements("//message", XmlNamespaceList2());
    for (const XmlElement& message : *messages)
    {
        const XString source = message->GetXPathOneAsString("source", XmlNamespaceList2());
        const XString translation = message->GetXPathOneAsString("translation", XmlNamespaceList2());
        if (SameBytes(translation, source))
            continue;
        const XmlElementList locations = message->GetXPathAsElements("location", XmlNamespaceList2());
        for (const XmlElement& location : *locations)
        {
            const XString fileName = location->GetAttribute("filename", nullptr);
            const long line = LineOf(*location, 0);
            if (fileName.IsNullOrEmpty() && line == 0)
                continue;
            if (translation.IsNullOrEmpty())
            {
                VK_TRACE(g_channelMessage, "Missing translation for [%ts] in file [%ts:%d]\n", source, fileName, line);
                continue;
            }
            if (IsChannelActive(g_channelMessage))
            {
                VK_TRACE(g_channelMessage, "%d - %ts (%d): ", count, fileName, line);
                ++count;
                VK_TRACE(g_channelMessage, "[%ts] > [%ts]\n", source, translation);
            }
            ReplaceTextInFile(CFilePath(folder, CFilePath(fileName)), line, source, translation);
        }
    }
}

void CReplaceCodeByTranslation::ReplaceTextInFile(vkPath file, long line, XString source, XString translation)
{
    const XString text = CFileHelper::LoadStringFromFileUTF8(file);
    const CStringTokenizer lines(text.GetString(), "\n");
    if (line < 1 || static_cast<size_t>(line) > lines.GetItemsCount())
        VK_THROW_EXCEPTION_MSG("Invalid file number, file doesn't have [%d] lines", line);
    const CStringTokenizer::TItemMark mark = lines.GetItemMark(static_cast<size_t>(line - 1));
    const size_t lineStart = static_cast<size_t>(mark.first - text.GetString());
    const size_t lineEnd = static_cast<size_t>(mark.second - text.GetString());
    const XString before(text.GetString(), lineStart);
    XString content(mark.first, lineEnd - lineStart);
    const XString after(mark.second, text.GetLength() - lineEnd);
    XString joined(before);
    joined += content;
    joined += after;
    VK_CHECK(SameBytes(joined, text), "ReplaceTextInFile");

    const XString extension = file.GetExtension(true);
    XString quotedSource = source;
    XString quotedTranslation = translation;
    if (extension == ".cpp")
    {
        quotedSource = XString(XString::FromFormat("\"%ts\"", source));
        quotedTranslation = XString(XString::FromFormat("\"%ts\"", translation));
    }
    else if (extension == ".ui")
    {
        VK_CHECK(false, "ReplaceTextInFile");
        quotedSource = XString(XString::FromFormat(">%ts<", source));
        quotedTranslation = XString(XString::FromFormat(">%ts<", translation));
    }
    else
        VK_CHECK(false, "ReplaceTextInFile");

    if (content.Replace(quotedSource.GetString(), quotedTranslation.GetString()) == 0)
    {
        VK_CHECK(false, "ReplaceTextInFile"); // the source is not in that line
        return;
    }
    XString result(before);
    result += content;
    result += after;
    if (!CFileHelper::SaveStringToFileUTF8(file, result))
        VK_THROW_EXCEPTION_MSG("Can't save source file [%ts]", file.GetAsStringRef());
}

void CReplaceCodeByTranslation::ReplaceTextsInOtherTsFiles()
{
    CXmlManipulator mainDocument;
    LoadDocument(mainDocument, m_tsFile);
    std::vector<std::unique_ptr<CXmlManipulator>> others;
    for (const CFilePath& file : m_otherTsFiles)
    {
        others.emplace_back(new CXmlManipulator());
        LoadDocument(*others.back(), file);
    }
    int count = 0;
    const XmlElementList messages = mainDocument.GetXPathAsElements("//message", XmlNamespaceList2());
    for (const XmlElement& message : *messages)
    {
        const XmlElement location = message->GetFirstChildElemenByTagName("location");
        const XmlElement sourceElement = message->GetFirstChildElemenByTagName("source");
        if (!location || !sourceElement)
            continue;
        const XString fileName = location->GetAttribute("filename", nullptr);
        const long line = LineOf(*location, g_nullLine);
        const XString source = sourceElement->GetInnerContent();
        const XString translation = ChildContent(*message, "translation");
        if (SameBytes(translation, source))
            continue;
        if (IsChannelActive(g_channelMessage))
        {
            VK_TRACE(g_channelMessage, "%d - %ts (%d)\n", count, fileName, line);
            ++count;
        }
        if (translation.IsNullOrEmpty())
        {
            VK_TRACE(g_channelMessage, "Missing translation for [%ts] in file [%ts:%d]\n", source, fileName, line);
            continue;
        }
        const XString xpath(XString::FromFormat("//message[location/@filename=%ts and location/@line='%d']",
                                                XPathLiteral(fileName), line));
        for (const std::unique_ptr<CXmlManipulator>& other : others)
        {
            bool found = false;
            const XmlElementList matches = other->GetXPathAsElements(xpath.GetString(), XmlNamespaceList2());
            for (const XmlElement& match : *matches)
            {
                const XmlElement otherSource = match->GetFirstChildElemenByTagName("source");
                if (!otherSource || !SameBytes(otherSource->GetInnerContent(), source))
                    continue;
                otherSource->SetInnerContent(translation.GetString(), true);
                found = true;
            }
            VK_CHECK(found, "ReplaceTextsInOtherTsFiles");
        }
        sourceElement->SetInnerContent(translation.GetString(), true);
    }
    SaveDocument(mainDocument, m_tsFile);
    auto file = m_otherTsFiles.begin();
    for (const std::unique_ptr<CXmlManipulator>& other : others)
        SaveDocument(*other, *file++);
}

void CReplaceCodeByTranslation::RemoveObsoleteTexts()
{
    std::listEx<CFilePath> files = m_otherTsFiles;
    files.push_back(m_tsFile);
    for (const CFilePath& file : files)
    {
        CXmlManipulator document;
        LoadDocument(document, file);
        const XmlElementList obsolete = document.GetXPathAsElements("//message[not(location)]", XmlNamespaceList2());
        for (const XmlElement& message : *obsolete)
            message->RemoveElement();
        SaveDocument(document, file);
    }
}
} // namespace Velkor
