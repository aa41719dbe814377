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

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSettings/settingsObject.h"
#include "vkLibraries/vkGfs/gfsTransformationCryptopp.h"

#include <QString>

#include <memory>
#include <stdexcept>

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

// A store a build packed (its Vantor.gfs, written with the tool's default key).
class CBuiltStore
{
public:
    explicit CBuiltStore(const std::string& path) : m_loader(m_aes)
    {
        Velkor::CSettingsStorageMemory storage;
        Velkor::CSettings settings(storage, false);
        m_aes.SetAesFromSettings(settings);
        std::string failure = "its header or entry table is invalid";
        try
        {
            if (m_loader.LoadFromGfs(Velkor::CFilePath(path.c_str())))
                return;
        }
        catch (const Velkor::CException& e)
        {
            failure = e.GetMessage().GetString();
        }
        throw std::runtime_error("The packed store [" + path + "] can't be loaded: " + failure);
    }
    Velkor::CGfsLoader& Loader() { return m_loader; }

private:
    Velkor::CGfsEncoderDecoredCryptoppAES m_aes;
    Velkor::CGfsLoader m_loader;
};

class CTestStoreSessions
{
public:
    // Over the test store, or over the store another build descriptor names, or (builtStore
    // given) over the store a build packed.
    explicit CTestStoreSessions(const char* name, const char* descriptor = VK_TEST_STORE_DESCRIPTOR,
                                const char* builtStore = nullptr)
        : m_built(builtStore ? new CBuiltStore(builtStore) : nullptr),
          m_fixture(builtStore ? nullptr : new CfgProjectTest::CFixtureStore(std::string(descriptor))),
          m_loader(m_built ? m_built->Loader() : m_fixture->Loader()), m_store(name), m_em(m_store),
          m_locator(m_loader), m_base(m_em, m_locator, m_fileAccess)
    {
        // Its sessions' engines receive the parser's script classes, as the tool's do.
        ZurnScript::InstallParserScriptRegistration(&ProgramParser2::QtScript::RegisterParserScriptPrototypes);
        m_fileAccess.RegisterPrefixHandler(new Velkor::CGfsFilePrefixHandler(XString("gfs"), m_loader), true);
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

    std::unique_ptr<CBuiltStore> m_built;
    std::unique_ptr<CfgProjectTest::CFixtureStore> m_fixture;
    Velkor::CGfsLoader& m_loader;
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
