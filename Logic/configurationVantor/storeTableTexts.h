#pragma once

// The CREATE TABLE texts of the model store, made by the VQL template at build time
// (tableTexts/generateTableTexts.cpp) and keyed as the query cache keys their commands, so a
// store is built without running the template at each start. A table whose command changes
// gets another key and is generated at run time as before.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Configuration
{
struct stStoreTableText
{
    const char* key;
    const char* sql;
};

// The texts, one a table; count receives their number.
const stStoreTableText* GetStoreTableTexts(std::size_t& count);

// The bytes of a new store's database as the ORM's creator leaves it (every table, index and the
// version row), made at build time, so a run copies the store in instead of executing two
// hundred CREATE statements. The image is zero but for its segments.
struct stStoreImageSegment
{
    std::size_t offset;
    std::size_t length;
    const char* bytes;
};

// The segments; size receives the image's length in bytes, count the number of segments.
const stStoreImageSegment* GetStoreImage(std::size_t& size, std::size_t& count);

// The SQL of the queries the tool's own runs meet, recorded from those runs at build time and
// keyed as the query cache keys their commands: a production store's cache answers from them
// before it runs the template. The texts are sorted by key (bytewise) and stay valid for the
// process; a later call replaces the earlier texts.
struct stStoreQueryText
{
    const char* key;
    const char* sql;
};
void InstallStoreQueryTexts(const stStoreQueryText* texts, std::size_t count);

// Receives every query a production store's cache had to have converted (the recording build's).
using StoreQueryRecorder = void (*)(const char* key, const char* sql);
void SetStoreQueryRecorder(StoreQueryRecorder recorder);

// The store as the tool's start leaves it once the static and the application configurations of
// its data file are in it, recorded by the build's own run with the digest of the data file it
// was made from: a run whose data file has that digest copies it in instead of loading them.
struct stConfiguredStoreImage
{
    const stStoreImageSegment* segments = nullptr;
    std::size_t count = 0;
    std::size_t size = 0;
    std::uint64_t dataFileDigest = 0;
};
void InstallConfiguredStoreImage(const stConfiguredStoreImage& image);

// Receives the store's bytes and the data file's digest once a run has loaded the configurations
// (the recording build's).
using ConfiguredStoreRecorder = void (*)(const std::string& image, std::uint64_t dataFileDigest);
void SetConfiguredStoreRecorder(ConfiguredStoreRecorder recorder);
} // namespace Configuration
