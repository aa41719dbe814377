// The inheritance service's user texts pass through the translation table in its own context;
// the remove caption and the exception texts do not.
#include "Services/ModelObjects/serviceModelInheritance.h"
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

namespace
{
using namespace ModelObjectsTest;

// Runs the parts of the inheritance service that produce texts while a spy notes which context
// each text is translated in. The spy is created before the service is used, so that no request is
// missed. The calls in the middle serve just to bring the texts up, and their results are ignored.
TEST(InheritanceServiceTexts, TranslatedInTheServicesContext)
{
    CFixtureSession s("inheritanceTexts");
    CTranslationsSpy spy(false);
    ::Services::CInheritanceModelService service;
    const long child = s.IdOf("InheritanceChild", "u-c-child");
    Velkor::CDatapack datapack;
    service.InitializeInheritanceDatapack(datapack);
    // An empty row has no base and no derived entity, which brings up the validator's messages.
    service.ValidateInheritanceDatapackRow(s.em, *datapack.AddRow());
    Velkor::CDatapack list;
    service.GenerateEntityInheritancesDatapack(s.em, list, s.IdOf("Entity", "u-b"));
    service.GetRemoveConfirmationParams(s.em, child);
    Velkor::CDatapack attributes;
    service.GenerateCoreAttributesDatapack(s.em, attributes, child);
    Raised([&] { service.RemoveInheritance(s.em, 99999); });

    // The set must hold exactly this one context, so a text that is also requested under another
    // context fails, as does one never requested.
    for (const char* text :
         {"Please enter base entity", "Please enter derived entity", "Cannot create self-referring inheritance.",
          "Inheritance", "Inheritance name.", "Type", "Describes a method of defining the inheritance in the database.",
          "Discriminator Base", "Discriminator base value. Refers to the inheritance parent.", "Discriminator Value",
          "Discriminator value. Refers to specific child entity.",
          "Do you want to remove inheritance [%ts - %ts] from your model?",
          "Inheritance description. It is not exported to the schema definition files.",
          "When true, inheritance connector will be drawn as two divided parts.",
          "When true, derived fields are hidden in the entity", "Base discriminator value.",
          "Child discriminator value."})
        EXPECT_EQ(spy.m_contexts[text], std::set<std::string>{"Services::CInheritanceModelService"}) << text;
    // These were used above, by the confirmation and the failed removal, yet never reached the
    // table.
    for (const char* text : {"Inheritance Remove", "Can't find InheritanceChild with ID = %d"})
        EXPECT_EQ(spy.m_contexts.count(text), 0u) << text;
}
} // namespace
