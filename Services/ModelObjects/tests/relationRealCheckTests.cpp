// The relation services against real files and the shipped configuration: an association and a
// many-to-many relation committed, saved and opened into a fresh store give the same relation
// rows, and every shipped ORM framework takes both.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelAssociation.h"
#include "Services/ModelObjects/serviceModelEntity.h"
#include "Services/ModelObjects/serviceModelField.h"
#include "Services/ModelObjects/serviceModelManyToMany.h"
#include "Services/ModelObjects/serviceModelModule.h"
#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "vkApplication/vkControllers/validatorResolverController.h"
#include "vkCore/vkControllers/controller/controllerCollection.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSettings/settingsStorage.h"
#include "vkCore/vkString/nullInteger.h"

namespace
{
using namespace ModelObjectsTest;

// The tables of the associations and many-to-many relations that a save and a reopening keep.
const std::vector<const char*> kRelationTables = {"Association",
                                                  "AssociationField",
                                                  "AssociationPolymorph",
                                                  "ManyToManyAssociation",
                                                  "ManyToManyAssociationEntity",
                                                  "ManyToManyAssociationField"};

// The two relation services with the validator resolver, over one entity manager.
struct stRelationControllers
{
    // Later calls take no entity manager, so both services work on the one given here. The order
    // matters: the controllers are registered and the setting is in force before CommitBoth can
    // run.
    explicit stRelationControllers(Velkor::Orm::IOrmEntityManager& em)
    {
        // The members keep plain typed pointers for the calls in CommitBoth, while an XController
        // made from each goes into the collection. The destructor does not delete them, so they
        // must not be used once the collection is gone.
        associations = new ::Services::CAssociationModelService(em);
        manyToMany = new ::Services::CManyToManyModelService(em);
        // The key is the typeid name of the concrete class, so a lookup has to use exactly this
        // type and not a base of it.
        controllers.RegisterExistingController(Velkor::Controllers::XController(associations),
                                               typeid(::Services::CAssociationModelService).name());
        controllers.RegisterExistingController(Velkor::Controllers::XController(manyToMany),
                                               typeid(::Services::CManyToManyModelService).name());
        // The resolver gets no member because nothing in this struct calls it directly.
        controllers.RegisterExistingController(
            Velkor::Controllers::XController(new Velkor::Controllers::CValidatorResolverController()),
            typeid(Velkor::Controllers::CValidatorResolverController).name());
        // The value is put in before the storage is added, so the singleton never sees this
        // storage without it.
        settings.SetValue(XString("Model/Association/RequireAlias"), XString("false"));
        // The singleton is given the member itself, which the destructor later names by its
        // address; the struct must therefore stay where it was built and not be copied.
        Velkor::CSettingsSingleton::Instance().AddStorage(settings, false, Velkor::ISettingsObject::enmPriorityHigh);
        // Cleared once the storage is in place, so that a value cached earlier in the same process
        // can't hide the one set above.
        Velkor::CSettingsSingleton::Instance().ClearCache();
    }
    // The settings singleton outlives this struct. The destructor's body runs before the members
    // are destroyed, so the storage is taken out while it still exists.
    ~stRelationControllers() { Velkor::CSettingsSingleton::Instance().RemoveStorage(&settings); }

    // A new association from owner to inverse over one pair, and a relation over a new join entity.
    void CommitBoth(long projectId, long owner, long inverse, long inverseFieldId, const char* joinName)
    {
        // The service supplies a prepared datapack; the ends and aliases are then set over it, and
        // whatever else it holds goes back unchanged in the update.
        Velkor::XDatapack data =
            associations->GetNewAssociationData(projectId, Velkor::kNullInteger, Velkor::kNullInteger);
        data->SetValue(XString("entityOwnerId"), XString::FromLong(owner));
        data->SetValue(XString("entityInverseId"), XString::FromLong(inverse));
        data->SetValue(XString("aliasOwner"), XString("holders"));
        data->SetValue(XString("aliasInverse"), XString("held"));
        // One row is one pair of fields. The inverse side is named by the id of an existing field,
        // the owner side by a name alone: in the frameworks test the owner is a new entity, and
        // held_ref is found on it after the commit.
        Velkor::XDatapack fields(new Velkor::CDatapack());
        Velkor::XDatapackRow row = fields->AddRow();
        row->SetValue(XString("inverseFieldId"), XString::FromLong(inverseFieldId));
        row->SetValue(XString("ownerFieldName"), XString("held_ref"));
        row->SetValue(XString("inverseFieldName"), XString("ref"));
        // An expectation and not an assertion, so the many-to-many part is still tried when the
        // association is refused.
        EXPECT_TRUE(associations->UpdateAssociationData(data, fields));

        Velkor::XDatapack mn = manyToMany->GetNewManyToManyData(projectId, Velkor::kNullInteger, Velkor::kNullInteger,
                                                                XString(joinName), XString("standard"));
        mn->SetValue(XString("entityOwnerId"), XString::FromLong(owner));
        mn->SetValue(XString("entityInverseId"), XString::FromLong(inverse));
        mn->SetValue(XString("aliasOwner"), XString("partners"));
        mn->SetValue(XString("aliasInverse"), XString("mates"));
        Velkor::XDatapack joins(new Velkor::CDatapack());
        // Two rows, one for each side, which differ only in the side and in the name made from it:
        // owner_ref and inverse_ref. Both refer to the same field of the inverse entity.
        for (const char* side : {"owner", "inverse"})
        {
            Velkor::XDatapackRow join = joins->AddRow();
            join->SetValue(XString("entityId"), XString::FromLong(inverse));
            join->SetValue(XString("inverseFieldId"), XString::FromLong(inverseFieldId));
            join->SetValue(XString("ownerFieldName"), XString((std::string(side) + "_ref").c_str()));
            join->SetValue(XString("inverseFieldName"), XString("ref"));
            join->SetValue(XString("side"), XString(side));
        }
        EXPECT_TRUE(manyToMany->UpdateManyToManyData(mn, joins));
    }

    // Declared before the collection and so destroyed after it, since members go in reverse order.
    Velkor::CSettingsStorageMemory settings;
    Velkor::Controllers::CControllerCollection controllers;
    ::Services::CAssociationModelService* associations;
    ::Services::CManyToManyModelService* manyToMany;
};

// The rows are compared as one text per store, taken once after the save and once from the
// reopened project.
TEST(RelationRealChecks, CommittedRelationsSavedAndReopenedGiveTheSameRows)
{
    CFixtureSession s("relationRealChecks", "Test", kRelationsFolder);
    stRelationControllers relations(s.em);
    try
    {
        relations.CommitBoth(s.project->GetId(), s.IdOf("Entity", "r-invoice"), s.IdOf("Entity", "r-address"),
                             s.IdOf("Field", "r-address-id"), "Posting");
    }
    catch (const Velkor::CException& e)
    {
        // A Velkor exception becomes a failure with its diagnostic text and the test goes on to
        // the save, so the later output shows how far the commit got. Exceptions of other types
        // are not caught here.
        ADD_FAILURE() << e.GetDiagnosticInformation().GetString();
    }
    // Set by hand, as the commits above go through the services and not through an editor that
    // would mark the project.
    s.project->SetTmpModifiedFlag(1);
    ASSERT_TRUE(::Services::CProjectSerializerService().SaveProject(s.session));
    const std::string saved = SavedRows(kRelationTables, s.Dump("saved.sqlite"));
    // These three searches keep the final comparison from passing on two equally empty texts: they
    // look for the association's aliases, the join entity with its owner end, and the owner's
    // field pair.
    EXPECT_NE(saved.find("holders|held"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\\Rel\\Posting|\\Rel\\Invoice|1|partners"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\\Rel\\Invoice|owner_ref|id"), std::string::npos) << saved;

    // The whole text has to match, the order of the rows included.
    EXPECT_EQ(SavedRows(kRelationTables, s.ReopenedDump("relationRealChecksReopened")), saved);
}

TEST(RelationsOverShippedFrameworks, EveryOrmTakesAnAssociationAndAManyToManyRelation)
{
    SessionStoreTest::CTestStoreSessions sessions("relationFrameworks", VK_VANTOR_DESCRIPTOR);
    ForEachShippedOrm(
        sessions, "Relations of ",
        [&](Logic::XProjectSession session, OrmModel::XProject project, OrmModel::XModule module) {
            OrmModel::XEntity owner = ::Services::CEntityModelService().CreateNewEntityByTemplate(
                sessions.m_em, module->GetId(), Velkor::kNullInteger);
            OrmModel::XEntity inverse = ::Services::CEntityModelService().CreateNewEntityByTemplate(
                sessions.m_em, module->GetId(), Velkor::kNullInteger);
            // CommitBoth needs the id of an existing field on the inverse entity, so one is added
            // to the new entity first.
            OrmModel::XField ref = ::Services::CFieldModelService().CreateNewFieldByTemplate(
                sessions.m_em, inverse->GetId(), "ref", "", "");
            // Built anew for each framework; its settings storage is taken out again when the
            // lambda returns.
            stRelationControllers relations(sessions.m_em);
            // Counted first because the table may already hold rows; only the growth is checked
            // below.
            const std::string before =
                sessions.m_store.keeper.Rows("SELECT count(*) FROM ManyToManyAssociationField")[0];
            // The project id makes the join name differ between projects: id 3 gives Join3.
            relations.CommitBoth(project->GetId(), owner->GetId(), inverse->GetId(), ref->GetId(),
                                 ("Join" + std::to_string(project->GetId())).c_str());
            // The join through Field proves that held_ref belongs to the owner entity and is used
            // by exactly one association pair.
            EXPECT_EQ(sessions.m_store.keeper.Rows(("SELECT count(*) FROM AssociationField af JOIN Field f ON f.id = "
                                                    "af.fromField_id WHERE f.entity_id = " +
                                                    std::to_string(owner->GetId()) + " AND f.name = 'held_ref'")
                                                       .c_str()),
                      std::vector<std::string>{"1"});
            // CommitBoth passes two join rows, so the count grows by 2, from 4 to 6 for example.
            // Rows gives texts, hence the conversion.
            EXPECT_EQ(std::stol(sessions.m_store.keeper.Rows("SELECT count(*) FROM ManyToManyAssociationField")[0]),
                      std::stol(before) + 2);
        });
}
} // namespace
