#pragma once

// Step tables of the generation updaters: (step number, operation) pairs ended by a pair with
// no operation and the null integer as its number.

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace XmlSerialization
{
typedef void (*TProjectUpdateStep)(Velkor::CXmlManipulator& document);

struct stProjectUpdateStep
{
    long m_step;
    TProjectUpdateStep m_operation;
};

// The tables and the conversions without a step list that the chain runs.
struct stProjectUpdaterStepTables
{
    const stProjectUpdateStep* m_zurn1;
    const stProjectUpdateStep* m_zurn2;
    const stProjectUpdateStep* m_maroka;
    // ZURN1 to ZURN2: the include elements (pre-update pass) and the main conversion.
    TProjectUpdateStep m_zurn1to2Include;
    TProjectUpdateStep m_zurn1to2Convert;
    // The root rename zurnova to maroka.
    TProjectUpdateStep m_zurn2toMarokaRename;
};

// The tables in use: the built-in ones unless a test installed its own.
const stProjectUpdaterStepTables& GetProjectUpdaterStepTables();
const stProjectUpdaterStepTables& GetBuiltInProjectUpdaterStepTables();

// Test seam: the chain walks these tables instead (null restores the built-in ones).
void SetProjectUpdaterStepTablesForTests(const stProjectUpdaterStepTables* tables);

// Runs, in table order, every step whose number is greater than the build number; with a
// progress format, reports it with the step number under "status" before each step.
void RunProjectUpdateSteps(const stProjectUpdateStep* table, Velkor::CXmlManipulator& document, long build,
                           const char* progressFormat);
} // namespace XmlSerialization
