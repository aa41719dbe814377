#pragma once

// A test store with the application catalogue of packed configuration files loaded, a locator
// over those files and a file access that reads them under the "gfs" prefix.

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/tests/cfgProjectTestSupport.h"
#include "vkLibraries/vkGfs/gfsFilePrefixHandler.h"

namespace SessionStoreTest
{
struct stCatalogueStore
{
    stCatalogueStore(const char* name, CfgProjectTest::CFixtureStore& files)
        : store(name), em(store), locator(files.Loader())
    {
        application.RegisterPrefixHandler(new Velkor::CGfsFilePrefixHandler(XString("gfs"), files.Loader()), true);
        XmlSerialization::InitMarokaStaticConfigurations(em);
        XmlSerialization::LoadMarokaCoreConfigurations(em, locator);
        em.Flush();
    }

    ModelTest::CModelStore store;
    ModelTest::CModelEntityManager em;
    XmlSerialization::CGfsConfigurationLocator locator;
    Velkor::CFileAccessManager application;
};
} // namespace SessionStoreTest
