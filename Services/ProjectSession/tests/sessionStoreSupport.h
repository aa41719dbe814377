#pragma once

// Sessions over the packed test store on a unique in-memory model store: the application
// catalogue loaded, "gfs://" paths opened from the store, sessions made without a project or
// opened from a project file; a datapack's rows as text.

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "Logic/projectSession/zurnScriptPrototypes.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/tests/cfgProjectTestSupport.h"
#include "Services/ProjectSession/sessionServices.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkLibraries/vkGfs/gfsFilePrefixHandler.h"
#include "vkLibraries/vkProgramParser2/qtScript/parserScriptRegistration.h"

#include <QString>

#include <string>
#include <vector>

namespace SessionStoreTest
{
// Records the progress texts sent while it lives.
class CProgressTexts : public Velkor::MessageCenter::IMessageOutput
{
public:
    CProgressTexts() : IMessageOutput(true) { Velkor::MessageCenter::g_channelProgress->CreatePipe(*this); }
    ~CProgressTexts() override { Velkor::MessageCenter::g_channelProgress->DestroyPipe(*this); }
    std::vector<std::string> m_texts;

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel&) override
    {
        m_texts.push_back(std::string(message.GetCategory().GetString()) + ": " + message.GetText().GetString());
    }
};

inline std::string Text(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString());
}

inline Velkor::CFilePath PathOf(const QString& path)
{
    return Velkor::CFilePath(path.toUtf8().constData());
}

class CTestStoreSessions
{
public:
    // Over the test store, or over the store another build descriptor names.
    explicit CTestStoreSessions(const char* name, const char* descriptor = VK_TEST_STORE_DESCRIPTOR)
        : m_files(std::string(descriptor)), m_store(name), m_em(m_store), m_locator(m_files.Loader()),
          m_base(m_em, m_locator, m_fileAccess)
    {
        // Its sessions' engines receive the parser's script classes, as the tool's do.
        ZurnScript::InstallParserScriptRegistration(&ProgramParser2::QtScript::RegisterParserScriptPrototypes);
        m_fileAccess.RegisterPrefixHandler(new Velkor::CGfsFilePrefixHandler(XString("gfs"), m_files.Loader()), true);
        XmlSerialization::InitMarokaStaticConfigurations(m_em);
        XmlSerialization::LoadMarokaCoreConfigurations(m_em, m_locator);
        m_em.Flush();
    }

    Logic::XProjectSession WithoutProject(const char* orm, const char* mvc = "")
    {
        ::Services::stProjectSessionCfg cfg(m_base, XString(orm), XString(mvc));
        return ::Services::CProjectSessionService().CreateProjectSessionWithoutProjectObject(cfg);
    }
    Logic::XProjectSession Open(const QString& projectFile)
    {
        return ::Services::CProjectSerializerService().LoadProject(m_base, PathOf(projectFile), false);
    }

    CfgProjectTest::CFixtureStore m_files;
    ModelTest::CModelStore m_store;
    ModelTest::CModelEntityManager m_em;
    XmlSerialization::CGfsConfigurationLocator m_locator;
    Velkor::CFileAccessManager m_fileAccess;
    ::Services::stProjectSessionCfgBase m_base;
};

// Each numbered row as "value|value|..." of the columns, in the columns' order.
inline std::vector<std::string> RowTexts(Velkor::CDatapack& datapack, const std::vector<const char*>& columns)
{
    std::vector<std::string> rows;
    for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
    {
        std::string text;
        for (size_t i = 0; i < columns.size(); ++i)
            text += (i ? "|" : "") + Text(row->GetValue(XString(columns[i])));
        rows.push_back(text);
    }
    return rows;
}
} // namespace SessionStoreTest
