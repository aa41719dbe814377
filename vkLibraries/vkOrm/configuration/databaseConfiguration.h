#pragma once

// Ties the ORM to one database: the engine adapter, the connection parameters and the VQL
// generator of the engine's SQL.

#include "vkLibraries/vkDatabase/databaseForward.h"

namespace Velkor
{
namespace Orm
{
namespace Vql
{
class IVqlQueryGenerator;
}

class DatabaseConfiguration
{
public:
    DatabaseConfiguration(const Database::Adapters::IDatabaseAdapter& adapter, Database::IConnectionParams& params,
                          Vql::IVqlQueryGenerator& generator)
        : m_adapter(adapter), m_params(params), m_generator(generator)
    {
    }
    virtual ~DatabaseConfiguration() {}
    // A new connected connection that the caller owns.
    virtual Database::CConnection* CreateConnection() const;

    const Database::Adapters::IDatabaseAdapter& GetAdapter() const { return m_adapter; }
    Database::IConnectionParams& GetConnectionParams() const { return m_params; }
    Vql::IVqlQueryGenerator& GetQueryGenerator() const { return m_generator; }

private:
    const Database::Adapters::IDatabaseAdapter& m_adapter;
    Database::IConnectionParams& m_params;
    Vql::IVqlQueryGenerator& m_generator;
};
} // namespace Orm
} // namespace Velkor
