#pragma once

// The type key of the ORM and the enumerations shared by mapped objects, holders,
// the identity map and the unit of work.

namespace Velkor
{
namespace Orm
{
// The address of a generated metadata class's run-time type name; compared as a pointer.
typedef const char* StaticObjectType;

// Which parts of an object are read or written.
enum TenmSerializeParts
{
    SerializePrimaryKey = 0,
    SerializeProperties = 1,
    SerializeAssociations = 2,
    SerializeAll = 3
};

// Which value of a property is read.
enum TenmSerializationMode
{
    SerializationModified = 0, // unmodified values are written as "(NOT-MODIFIED)"
    SerializationCurrent = 1,
    SerializationLoaded = 2,
    SerializationNull = 3
};

// 1 the current key; any other value the key as loaded.
enum TenmPrimaryKeyType
{
    PrimaryKeyLoaded = 0,
    PrimaryKeyCurrent = 1
};

// Whether an object can be written now; larger means more blocked.
enum TenmSerializationState
{
    SerializationStateReady = 1,
    SerializationStateOptionalPending = 2,  // an optional link waits for a key, written later
    SerializationStateSelfReferPending = 3, // a self-referring link waits for a key
    SerializationStateRequiredPending = 4   // a required link waits: the object must wait
};

// Which of an object's value sets an identity-map key was computed from.
enum TIdentityMapType : int
{
    IdentityMapBoth = 0,
    IdentityMapLoaded = 1,
    IdentityMapCurrent = 2
};

// The text every unmodified value is written as in mode 0.
constexpr const char* c_notModifiedMarker = "(NOT-MODIFIED)";
} // namespace Orm
} // namespace Velkor
