/*
 * Converts values to and from the attribute texts of the project document. The writers leave out
 * null values and the readers turn an absent attribute back into null, so null survives a round
 * trip. The readers all go through ReadText, which keeps the null rule in one place.
 * LiesInsideFolder is separate and checks paths on the file system.
 */
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <boost/filesystem.hpp>

namespace XmlSerialization
{
namespace ProjectDocument
{
bool IsNullValue(const XString& value)
{
    return value.IsNull() || value == kNullText;
}

// A null value only skips the write; an attribute already on the element stays as it was.
void WriteText(Velkor::CXmlElement& element, const char* name, const XString& value)
{
    if (!IsNullValue(value))
        element.SetAttribute(name, value.GetString());
}

void WriteTextUnlessEmpty(Velkor::CXmlElement& element, const char* name, const XString& value)
{
    if (!IsNullValue(value) && !value.IsEmpty())
        element.SetAttribute(name, value.GetString());
}

void WriteYesFlag(Velkor::CXmlElement& element, const char* name, const Velkor::CBool& value)
{
    if (value.AsSafeBool())
        element.SetAttribute(name, "true");
}

void WriteBoolean(Velkor::CXmlElement& element, const char* name, bool value)
{
    element.SetAttribute(name, value ? "true" : "false");
}

// Keeps three states apart: null writes nothing, while false is written as "false". WriteYesFlag
// would drop both.
void WriteTriState(Velkor::CXmlElement& element, const char* name, const Velkor::CBool& value)
{
    if (!value.IsNull())
        WriteBoolean(element, name, value.AsSafeBool());
}

void WriteInteger(Velkor::CXmlElement& element, const char* name, long value)
{
    if (value != kNullInteger)
        element.SetAttribute(name, XString(String::CSmartStringConvert::FromLong(value)).GetString());
}

XString ReadText(Velkor::CXmlElement& element, const char* name)
{
    // The null default lets an absent attribute be told from an empty one.
    XString value = element.GetAttribute(name, nullptr);
    if (IsNullValue(value))
        return String::NullString();
    return value;
}

Velkor::CBool ReadTriState(Velkor::CXmlElement& element, const char* name)
{
    const XString value = ReadText(element, name);
    if (value.IsNull())
        return Velkor::CBool::Null();
    return Velkor::CBool(value.AsBool(false));
}

// Null and false both come back as false, which matches WriteYesFlag leaving both out.
bool ReadYesFlag(Velkor::CXmlElement& element, const char* name)
{
    const XString value = ReadText(element, name);
    return !value.IsNull() && value.AsBool(false);
}

long ReadInteger(Velkor::CXmlElement& element, const char* name)
{
    return ReadText(element, name).AsLong(true);
}

bool LiesInsideFolder(const Velkor::CFilePath& folder, const Velkor::CFilePath& path)
{
    // Only the real paths are compared: links are followed as far as the path exists, so a link inside
    // the folder cannot lead out of it, and an absolute path inside it, or one through a link to it, is
    // inside whatever form the folder is named in.
    boost::system::error_code error;
    // A relative path is first made absolute from the current directory. The part that does not
    // exist yet is kept as text, so a file still to be written can be checked too.
    const boost::filesystem::path realFolder =
        boost::filesystem::weakly_canonical(boost::filesystem::absolute(folder.GetAsBoostPath()), error);
    // A path that cannot be resolved counts as outside.
    if (error)
        return false;
    const boost::filesystem::path realFile =
        boost::filesystem::weakly_canonical(boost::filesystem::absolute(path.GetAsBoostPath()), error);
    // With "/p/link" leading to "/q", the path "/p/link/x" resolves to "/q/x" and is not inside
    // "/p".
    return !error && Velkor::ConvertBoostPathToVelkorPath(realFile).HasParentPath(
                         Velkor::ConvertBoostPathToVelkorPath(realFolder));
}
} // namespace ProjectDocument
} // namespace XmlSerialization
