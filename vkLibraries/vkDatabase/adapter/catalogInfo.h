#pragma once

// The in-memory picture of a live database's catalogue: tables with their columns, indexes
// and foreign keys, as an adapter reads them.

#include "vkCore/vkString/vkString.h"

#include <map>
#include <memory>
#include <vector>

namespace Velkor
{
namespace Database
{
namespace Adapters
{
struct stColumnInfo
{
    XString name;
    bool primaryKey = false;
    bool autoIncrement = false;
    bool notNull = false;
    bool unique = false;
    bool isUnsigned = false;
    XString defaultValue;
    XString type;
    XString enumValues;
    unsigned long long size = ~0ULL;  // no size
    unsigned long long scale = ~0ULL; // no scale
};

struct stIndexInfo
{
    XString name;
    bool unique = false;
    // A partial index (CREATE INDEX ... WHERE) holds only the rows its condition selects: unique
    // among those, not over the table.
    bool partial = false;
    std::vector<XString> columns; // in index order
};

struct stForeignKeyColumn
{
    XString from; // column of this table
    XString to;   // referenced column
};

struct stForeignKey
{
    XString name;
    XString destination;
    // The schema (PostgreSQL) or database (MySQL) of the destination when it lies outside the one
    // read; empty when it is the same.
    XString destinationSchema;
    XString onDelete;
    XString onUpdate;
    std::vector<stForeignKeyColumn> columns; // in key order
};

struct stTableInfo
{
    XString name;
    std::vector<std::shared_ptr<stColumnInfo>> columns;
    std::map<XString, std::shared_ptr<stColumnInfo>> columnsByName;
    std::vector<std::shared_ptr<stIndexInfo>> indexes;
    std::map<XString, std::shared_ptr<stIndexInfo>> indexesByName;
    std::vector<std::shared_ptr<stForeignKey>> foreignKeys;
    std::map<XString, std::shared_ptr<stForeignKey>> foreignKeysByName;
    // What the reader found and could not follow (one text each), for the importer to say.
    std::vector<XString> warnings;
};

struct stCatalogInfo
{
    XString name;
    XString schema;
    XString engine;
    std::vector<std::shared_ptr<stTableInfo>> tables;
    std::map<XString, std::shared_ptr<stTableInfo>> tablesByName;
    // What the reader found of the whole catalogue and could not follow, for the importer to say.
    std::vector<XString> warnings;
};

typedef std::shared_ptr<stCatalogInfo> XCatalogInfo;
typedef std::shared_ptr<stTableInfo> XTableInfo;
} // namespace Adapters
} // namespace Database
} // namespace Velkor
