/*
 * Builds one type tree under the ENTITY root that offers the loader and the saver a single value,
 * ordered, indexed and unordered containers, a struct and a group, so that tests can name a type
 * instead of setting it up.
 */
#pragma once

// The ENTITY attribute-type tree of the reader and writer tests.

#include "Logic/ormAttributes/tests/ormAttributeTestSupport.h"

namespace OrmAttributeTest
{
struct CEntityTypes
{
    // Parents come before their children, since a child type is created under the handle of its
    // parent.
    explicit CEntityTypes(CConfigured& c) : c(c)
    {
        root = c.Types().GetRootAttributeTypeForSpecifiedEntity(c.cfg, XString("ENTITY"), false);
        table = c.Type(root, "table", "attribute", "string");
        lifecycle = c.Type(root, "lifecycle", "ordered", "string");
        c.Type(lifecycle, "value", "attribute", "string");
        options = c.Type(root, "options", "indexed", "string");
        c.Type(options, "value", "attribute", "string");
        callbacks = c.Type(root, "callbacks", "ordered", "string");
        c.Type(callbacks, "value", "attribute", "string");
        tags = c.Type(root, "tags", "unordered", "integer");
        c.Type(tags, "value", "attribute", "integer");
        generator = c.Type(root, "generator", "struct");
        c.Type(generator, "strategy", "attribute", "string");
        c.Type(generator, "note", "attribute", "string");
        extra = c.Type(root, "extra", "group");
        c.Type(extra, "hint", "attribute", "string");
        // Without a data type this container holds structs, so "[owning,inverse]" names child
        // types instead of listing values.
        relations = c.Type(root, "relations", "unordered");
        c.Type(relations, "owning", "struct");
        c.Type(relations, "inverse", "struct");
    }
    // Only a reference: the configuration must outlive this object.
    CConfigured& c;
    OrmModel::XAttributeType root, table, lifecycle, options, callbacks, tags, generator, extra, relations;
};
} // namespace OrmAttributeTest
