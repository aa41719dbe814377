/*
 * Gives a script access to one project session: loading and saving go to the session's serializer,
 * while the root directory and the settings are read from the session itself. The slots run their
 * bodies inside the carrier's guard and pass it a value to return when the body throws. A target
 * file name takes effect only if it is set before LoadProject is called.
 */
#include "Logic/projectSession/projectPrototype.h"

#include "Logic/xmlSerialization/projectFormat/progressText.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/qtText.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

using Velkor::QtScript::CScriptExceptionCarrier;

namespace ZurnScript
{
namespace
{
Velkor::CFilePath PathOf(const QString& text)
{
    return Velkor::CFilePath(String::FromQt(text));
}
} // namespace

CProjectPrototype::CProjectPrototype(Logic::XProjectSession session, QObject* parent)
    : QObject(parent), m_session(session)
{
}

CProjectPrototype::~CProjectPrototype() {}

// The constructor accepts an empty session pointer, so the check is made at each use. Call it
// inside a guard, since it throws.
Logic::CProjectSession& CProjectPrototype::Session() const
{
    if (!m_session)
        VK_THROW_EXCEPTION_MSG("The project object has no project session");
    return *m_session;
}

int CProjectPrototype::LoadProject(QString strInputFileName, bool bProceedUpdate)
{
    return CScriptExceptionCarrier::GuardSlot(context(), 0, [&] {
        // The counter runs on across loads, so the difference belongs to this one: 5 before and 8
        // after gives 3.
        const long before = XmlSerialization::LoaderWarningCount();
        Session().GetProjectSerializer().LoadProject(m_session, PathOf(strInputFileName), bProceedUpdate,
                                                     m_projectFileName);
        return static_cast<int>(XmlSerialization::LoaderWarningCount() - before);
    });
}

void CProjectPrototype::SaveProjectToSpecificFile(QString strOutputFileName, bool bWithExportTags, bool bSaveAsOneFile)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        // The two trailing false values leave out the visual data and keep the modified flag as it
        // was.
        Session().GetProjectSerializer().SaveProjectToSpecificFile(m_session, PathOf(strOutputFileName),
                                                                   bWithExportTags, bSaveAsOneFile, false, false);
    });
}

QString CProjectPrototype::GetProjectRootDirectory()
{
    return CScriptExceptionCarrier::GuardSlot(context(), QString(), [&] {
        const Velkor::CFilePath file = Session().GetProjectFileName();
        // Empty both for a session without project and for a project that has no file name yet;
        // neither is an error for the script.
        if (file.IsEmpty())
            return QString("");
        return file.GetPath().GetAsQString();
    });
}

QString CProjectPrototype::GetProjectSettingsValue(QString strSettingPath)
{
    return CScriptExceptionCarrier::GuardSlot(context(), QString(), [&] {
        bool found = false;
        const XString value =
            Session().GetSettingsStorage().GetValue(XString(strSettingPath.toUtf8().constData()), found);
        // An unknown setting is not an error. The script gets the same empty text as for a setting
        // that is stored empty.
        if (!found)
            return QString("");
        return QString::fromUtf8(value.GetString());
    });
}
} // namespace ZurnScript

// Compiled here rather than with the target's other meta-objects: only a program that makes a
// project object needs the serializer service it calls.
#include "moc_projectPrototype.cpp"
