/*
 * Loads, saves and queries one JSON document by passing the calls on to a parser back end held in
 * m_impl. Both constructors go through CreateParserImpl(), so m_impl is set before another method
 * can use it. A file load reads the text and then takes the same path as a load from text. Loading
 * needs an empty manipulator, while saving needs a document to be present. A parse failure ends in
 * SetErrorMessage(), which either throws or leaves the text for the caller.
 */
#include "vkCore/vkJsonManipulator/JsonManipulator.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkJsonManipulator/JsonManipulator_rapidJson.h"

namespace Velkor
{

CJsonManipulator::CJsonManipulator(TenmParserType parser, bool throwOnError)
    : m_parser(parser), m_errorMessage(""), m_throwOnError(throwOnError)
{
    CreateParserImpl();
}

CJsonManipulator::CJsonManipulator(const XString& text, TenmParserType parser, bool throwOnError)
    : m_parser(parser), m_errorMessage(""), m_throwOnError(throwOnError)
{
    CreateParserImpl();
    LoadFromBuffer(text, CFilePath());
    // With m_throwOnError set, a parse error has already thrown inside LoadFromBuffer(). This
    // check makes the constructor throw in the other mode too, so text that fails to parse never
    // yields an object.
    if (!m_errorMessage.IsNullOrEmpty())
    {
        CException exception;
        exception << exception_formatted_message("Can't load passed json: %s ", m_errorMessage.GetString());
        exception.SetDebugData(text);
        VK_THROW_EXCEPTION(exception);
    }
}

CJsonManipulator::~CJsonManipulator() = default;

void CJsonManipulator::CreateParserImpl()
{
    if (m_parser != enmParserRapidJson)
        VK_THROW_EXCEPTION_MSG("Unknown json parser");
    // Replacing the back end drops the old document, its path and the values that earlier handles
    // point to.
    m_impl.reset(new Json::CJsonManipulator_rapidJson(this));
}

void CJsonManipulator::Close()
{
    CreateParserImpl();
}

void CJsonManipulator::NewDocument()
{
    CreateParserImpl();
    m_impl->NewDocument();
}

bool CJsonManipulator::IsDocumentCreated() const
{
    return m_impl->IsDocumentCreated();
}

bool CJsonManipulator::LoadFromBuffer(XString text, CFilePath path)
{
    // A document already present is refused; call Close() before loading again.
    if (!VK_CHECK(!m_impl->IsDocumentCreated(), "LoadFromBuffer"))
        return false;
    if (!m_impl->LoadFromBuffer(text))
    {
        SetErrorMessage(m_impl->GetErrorMessage());
        return false;
    }
    // Stored after a successful parse, so that SaveToFile() with an empty path writes back to the
    // loaded file.
    m_impl->m_filePath = path;
    return true;
}

bool CJsonManipulator::LoadFromFile(CFilePath path)
{
    if (!VK_CHECK(!m_impl->IsDocumentCreated(), "LoadFromFile"))
        return false;
    return LoadFromBuffer(CFileHelper::LoadStringFromFileUTF8(path), path);
}

void CJsonManipulator::SetErrorMessage(XString message)
{
    m_errorMessage = message;
    if (m_throwOnError)
        VK_THROW_EXCEPTION_MSG("Json manipulator fatal error: %s", message.GetString());
}

XString CJsonManipulator::SaveToBuffer(bool compact)
{
    if (!VK_CHECK(m_impl->IsDocumentCreated(), "SaveToBuffer"))
        return XString(XString::GetNullString());
    return m_impl->SaveToBuffer(compact);
}

bool CJsonManipulator::SaveToFile(CFilePath path)
{
    if (!VK_CHECK(m_impl->IsDocumentCreated(), "SaveToFile"))
        return false;
    if (path.IsEmpty())
        path = m_impl->m_filePath;
    // Still empty when the document came from NewDocument() or from text loaded without a path.
    if (!VK_CHECK(!path.IsEmpty(), "SaveToFile"))
        return false;
    CDirectoryHelper::CreateDirectoryPath(path.GetPath());
    return CFileHelper::SaveStringToFileUTF8(path, SaveToBuffer(false));
}

CFilePath CJsonManipulator::GetFileName(bool removeUriPrefix) const
{
    CFilePath path = m_impl->m_filePath;
    if (removeUriPrefix)
        path.RemoveUriPrefix();
    return path;
}

XJsonValue CJsonManipulator::GetRootValue()
{
    return m_impl->GetRoot();
}

XJsonValue CJsonManipulator::GetRootValue() const
{
    // unique_ptr does not pass constness on to its target, so the cast is what selects the const
    // GetRoot().
    return static_cast<const Json::CJsonManipulator_baseImpl&>(*m_impl).GetRoot();
}

XString CJsonManipulator::GetStringValue(const char* name)
{
    return GetRootValue()->GetStringValue(name);
}

XJsonValue CJsonManipulator::GetChildByPath(const char* path)
{
    return GetRootValue()->GetChildByPath(path);
}

XString CJsonManipulator::GetStringValuePath(const char* path)
{
    return GetRootValue()->GetStringValuePath(path);
}

bool CJsonManipulator::IsJsonBuffer(const XString& text)
{
    // Looks at the two outer characters alone: "{x}" passes, while "[1]", " {}" and "{" do not.
    const size_t length = text.GetLength();
    return length > 0 && text.GetString()[0] == '{' && text.GetString()[length - 1] == '}';
}

} // namespace Velkor
