#include "vkCore/vkCsvManipulator/CsvManipulator.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include <string>
#include <vector>

namespace Velkor
{
struct CCsvManipulator::stCsvManipulatorImpl
{
    CFilePath m_filePath;
    XDatapack m_data;
};

namespace
{
bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits CSV text into records of cells. A cell that begins with a double quote runs to the
// quote that is not doubled, over separators and line breaks, and a doubled quote inside it
// stands for one; whatever follows the closing quote up to the separator is kept as it is.
// A quote inside an unquoted cell is an ordinary character. Blanks before a record and after
// its last unquoted text are dropped (a carriage return before the line feed with them), and
// records without any text are skipped.
class CCsvRecordReader
{
public:
    CCsvRecordReader(const std::string& text, const std::string& separator) : m_text(text), m_separator(separator) {}

    bool Next(std::vector<std::string>& cells)
    {
        cells.clear();
        while (m_position < m_text.size() && IsTrimmed(m_text[m_position]))
            ++m_position;
        if (m_position >= m_text.size())
            return false;
        for (;;)
        {
            std::string cell;
            size_t kept = 0; // the quoted part, which trimming never touches
            if (m_text[m_position] == '"')
            {
                ReadQuoted(cell);
                kept = cell.size();
            }
            bool endOfRecord = true;
            while (m_position < m_text.size())
            {
                if (m_text[m_position] == '\n')
                {
                    ++m_position;
                    break;
                }
                if (!m_separator.empty() && m_text.compare(m_position, m_separator.size(), m_separator) == 0)
                {
                    m_position += m_separator.size();
                    endOfRecord = false;
                    break;
                }
                cell += m_text[m_position++];
            }
            if (endOfRecord)
            {
                while (cell.size() > kept && IsBlank(cell.back()))
                    cell.pop_back();
                cells.push_back(cell);
                return true;
            }
            cells.push_back(cell);
            if (m_position >= m_text.size())
            {
                cells.push_back(std::string());
                return true;
            }
        }
    }

private:
    void ReadQuoted(std::string& cell)
    {
        ++m_position;
        while (m_position < m_text.size())
        {
            const char c = m_text[m_position++];
            if (c != '"')
                cell += c;
            else if (m_position < m_text.size() && m_text[m_position] == '"')
            {
                cell += '"';
                ++m_position;
            }
            else
                return;
        }
    }

    const std::string& m_text;
    const std::string& m_separator;
    size_t m_position = 0;
};

std::string Bytes(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

// A cell as it must be written to read back as itself at its place in the line.
void AppendCell(std::string& line, const std::string& value, const std::string& separator, bool first, bool last)
{
    bool quote = value.find_first_of("\"\r\n") != std::string::npos ||
                 (!separator.empty() && value.find(separator) != std::string::npos);
    if (!quote && first && !value.empty() && IsTrimmed(value.front()))
        quote = true;
    if (!quote && last && !value.empty() && IsTrimmed(value.back()))
        quote = true;
    // A line of one empty cell would read as no record at all.
    if (!quote && first && last && value.empty())
        quote = true;
    if (!quote)
    {
        line += value;
        return;
    }
    line += '"';
    for (char c : value)
    {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}
} // namespace

CCsvManipulator::CCsvManipulator(const char* separator)
    : m_impl(new stCsvManipulatorImpl()), m_separator(separator ? separator : "")
{
}

CCsvManipulator::~CCsvManipulator() {}

bool CCsvManipulator::LoadFromFile(CFilePath path)
{
    if (!VK_CHECK(!IsDocumentCreated(), "LoadFromFile"))
        return false;
    return LoadFromBuffer(CFileHelper::LoadStringFromFileUTF8(path), path.GetAsString().GetString());
}

bool CCsvManipulator::LoadFromUnicodeFile(CFilePath path)
{
    if (!VK_CHECK(!IsDocumentCreated(), "LoadFromUnicodeFile"))
        return false;
    return LoadFromBuffer(CFileHelper::LoadStringFromFileUnicode(path), path.GetAsString().GetString());
}

bool CCsvManipulator::LoadFromBuffer(const XString& text, const char* path)
{
    if (!VK_CHECK(!IsDocumentCreated(), "LoadFromBuffer"))
        return false;
    ParseBufferToData(text);
    m_impl->m_filePath = CFilePath();
    if (path)
        m_impl->m_filePath.SetFilePath(path, true);
    return true;
}

void CCsvManipulator::ParseBufferToData(const XString& text)
{
    XDatapack data = NewDatapack();
    m_impl->m_data = data;
    const std::string bytes = text.IsNull() ? std::string() : Bytes(text);
    const std::string separator = Bytes(m_separator);
    CCsvRecordReader reader(bytes, separator);
    std::vector<std::string> header;
    if (!reader.Next(header))
        return;
    std::vector<XString> names;
    for (const std::string& item : header)
    {
        names.push_back(XString(item.data(), item.size()));
        if (!item.empty())
            data->DefineColumn(names.back(), DatapackDataType::String, DatapackColumnType::Hidden);
    }
    std::vector<std::string> cells;
    while (reader.Next(cells))
    {
        XDatapackRow row = data->AddRow();
        for (size_t j = 0; j < cells.size() && j < names.size(); ++j)
            if (!names[j].IsEmpty())
                row->SetValueString(names[j], XString(cells[j].data(), cells[j].size()));
    }
}

XString CCsvManipulator::SaveToBuffer()
{
    if (!VK_CHECK(IsDocumentCreated(), "SaveToBuffer"))
        return String::NullString();
    const XDatapack& data = m_impl->m_data;
    const size_t columns = data->GetColumnsCount();
    if (columns == 0)
        return XString("");
    const std::string separator = Bytes(m_separator);
    std::string text;
    std::vector<XString> names;
    for (size_t i = 0; i < columns; ++i)
    {
        names.push_back(data->GetColumnDefinition(i).GetName());
        if (i)
            text += separator;
        AppendCell(text, Bytes(names.back()), separator, i == 0, i + 1 == columns);
    }
    text += '\n';
    for (const XDatapackRow& row : data->GetNumberedRows())
    {
        for (size_t i = 0; i < columns; ++i)
        {
            XString value;
            if (row->HasValue(names[i]))
                value = row->GetValue(names[i]);
            if (i)
                text += separator;
            AppendCell(text, value.IsNull() ? std::string() : Bytes(value), separator, i == 0, i + 1 == columns);
        }
        text += '\n';
    }
    return XString(text.data(), text.size());
}

bool CCsvManipulator::SaveToFile(CFilePath path)
{
    if (path.IsEmpty())
        path = m_impl->m_filePath;
    if (!VK_CHECK(IsDocumentCreated() && !path.IsEmpty(), "SaveToFile"))
        return false;
    const CFilePath folder = path.GetPath();
    if (!folder.IsEmpty())
        CDirectoryHelper::CreateDirectoryPath(folder);
    return CFileHelper::SaveStringToFileA(path, SaveToBuffer());
}

void CCsvManipulator::NewDocument()
{
    m_impl->m_data = NewDatapack();
    m_impl->m_filePath = CFilePath();
}

void CCsvManipulator::SetData(XDatapack data)
{
    m_impl->m_data = data;
    m_impl->m_filePath = CFilePath();
}

void CCsvManipulator::Close()
{
    m_impl->m_data.reset();
    m_impl->m_filePath = CFilePath();
}

bool CCsvManipulator::IsDocumentCreated() const
{
    return static_cast<bool>(m_impl->m_data);
}

XString CCsvManipulator::GetFileName(bool withoutFilePrefix) const
{
    const XString text = m_impl->m_filePath.GetAsString();
    if (withoutFilePrefix && text.GetLength() >= 8 && Bytes(text).compare(0, 8, "file:///") == 0)
        return XString(text.GetString() + 8, text.GetLength() - 8);
    return text;
}

size_t CCsvManipulator::GetRowsCount() const
{
    return IsDocumentCreated() ? m_impl->m_data->GetRowsCount() : 0;
}

size_t CCsvManipulator::GetColumnsCount() const
{
    return IsDocumentCreated() ? m_impl->m_data->GetColumnsCount() : 0;
}

XString CCsvManipulator::GetHeaderItem(long index) const
{
    return m_impl->m_data->GetColumnDefinition(static_cast<size_t>(index)).GetName();
}

bool CCsvManipulator::HasHeaderItem(XString name) const
{
    return IsDocumentCreated() && m_impl->m_data->ExistsColumn(name);
}

XString CCsvManipulator::GetData(long row, long column)
{
    return GetData(row, GetHeaderItem(column));
}

XString CCsvManipulator::GetData(long row, XString column)
{
    if (!HasHeaderItem(column))
        VK_THROW_EXCEPTION_MSG("Unknown CSV column [%s]", column);
    return m_impl->m_data->GetRow(static_cast<size_t>(row))->GetValue(column);
}

XDatapack CCsvManipulator::GetParsedData() const
{
    return m_impl->m_data;
}

XDatapack CCsvManipulator::GetData() const
{
    return m_impl->m_data;
}

XString CCsvManipulator::SuperTrim(XString text)
{
    if (text.IsNullOrEmpty())
        return text;
    const char* bytes = text.GetString();
    size_t begin = 0;
    size_t end = text.GetLength();
    while (begin < end && IsTrimmed(bytes[begin]))
        ++begin;
    while (end > begin && IsTrimmed(bytes[end - 1]))
        --end;
    return XString(bytes + begin, end - begin);
}
} // namespace Velkor
