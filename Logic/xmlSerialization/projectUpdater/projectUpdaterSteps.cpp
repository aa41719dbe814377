#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"

#include "Logic/xmlSerialization/projectFormat/progressText.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "Logic/xmlSerialization/projectUpdater/marokaProjectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn1projectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn1to2projectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn2projectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn2toMarokaProjectUpdater.h"

#include <atomic>

namespace XmlSerialization
{
namespace
{
std::atomic<const stProjectUpdaterStepTables*> g_testStepTables{nullptr};
} // namespace

const stProjectUpdateStep* CZurn1ProjectUpdater::GetSteps()
{
    static const stProjectUpdateStep steps[] = {
        {291, &OnXmlFileUpdateToVersion_291},    {292, &OnXmlFileUpdateToVersion_292},
        {405, &OnXmlFileUpdateToVersion_405},    {409, &OnXmlFileUpdateToVersion_409},
        {414, &OnXmlFileUpdateToVersion_414},    {451, &OnXmlFileUpdateToVersion_451},
        {ProjectDocument::kNullInteger, nullptr}};
    return steps;
}

const stProjectUpdateStep* CZurn2ProjectUpdater::GetSteps()
{
    static const stProjectUpdateStep steps[] = {{649, &OnXmlFileUpdateToVersion_649},
                                                {650, &OnXmlFileUpdateToVersion_650},
                                                {ProjectDocument::kNullInteger, nullptr}};
    return steps;
}

const stProjectUpdateStep* CMarokaProjectUpdater::GetSteps()
{
    static const stProjectUpdateStep steps[] = {
        {1000, &OnXmlFileUpdateToVersion_1000},  {1178, &OnXmlFileUpdateToVersion_1178},
        {1179, &OnXmlFileUpdateToVersion_1179},  {1195, &OnXmlFileUpdateToVersion_1195},
        {1263, &OnXmlFileUpdateToVersion_1263},  {1330, &OnXmlFileUpdateToVersion_1330},
        {1356, &OnXmlFileUpdateToVersion_1356},  {1388, &OnXmlFileUpdateToVersion_1388},
        {1499, &OnXmlFileUpdateToVersion_1499},  {1501, &OnXmlFileUpdateToVersion_1501},
        {1533, &OnXmlFileUpdateToVersion_1533},  {1555, &OnXmlFileUpdateToVersion_1555},
        {1571, &OnXmlFileUpdateToVersion_1571},  {1572, &OnXmlFileUpdateToVersion_1572},
        {1576, &OnXmlFileUpdateToVersion_1576},  {1583, &OnXmlFileUpdateToVersion_1583},
        {ProjectDocument::kNullInteger, nullptr}};
    return steps;
}

const stProjectUpdaterStepTables& GetBuiltInProjectUpdaterStepTables()
{
    static const stProjectUpdaterStepTables tables = {CZurn1ProjectUpdater::GetSteps(),
                                                      CZurn2ProjectUpdater::GetSteps(),
                                                      CMarokaProjectUpdater::GetSteps(),
                                                      &CZurn1to2ProjectUpdater::MigrateIncludeSettings,
                                                      &CZurn1to2ProjectUpdater::MigrateZurn1ToZurn2,
                                                      &CZurn2toMarokaProjectUpdater::RenameMarokaElement};
    return tables;
}

const stProjectUpdaterStepTables& GetProjectUpdaterStepTables()
{
    const stProjectUpdaterStepTables* tables = g_testStepTables.load();
    return tables ? *tables : GetBuiltInProjectUpdaterStepTables();
}

void SetProjectUpdaterStepTablesForTests(const stProjectUpdaterStepTables* tables)
{
    g_testStepTables.store(tables);
}

void RunProjectUpdateSteps(const stProjectUpdateStep* table, Velkor::CXmlManipulator& document, long build,
                           const char* progressFormat)
{
    for (const stProjectUpdateStep* step = table; step && step->m_operation; ++step)
    {
        if (build >= step->m_step)
            continue;
        if (progressFormat)
            SendProgressTextWithNumber("status", XString(progressFormat), step->m_step);
        step->m_operation(document);
    }
}
} // namespace XmlSerialization
