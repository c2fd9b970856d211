/*
 * Declares one Read overload per offer record, each filling the record passed in from a
 * RecordReader. The types are only forward declared, so this header pulls in none of the offer
 * headers; code that creates a record needs the header defining it as well.
 */
#pragma once
// How the data loader reads the offer records (OfferData.cpp): content checks fail with the
// field's place in the file.
namespace Pebblefen::Data {

class RecordReader;
struct OfferRequirement;
struct CurrencyPackItem;
struct MtxPackItem;
struct OfferData;
struct OfferCatalog;
struct ChoiceOfferEntryData;
struct GuaranteedShardOfferEntryData;
struct RollingOfferEntryData;
struct ChoiceOfferData;
struct GuaranteedShardOfferData;
struct RollingOfferData;
struct ChoiceOfferCatalog;
struct GuaranteedShardOfferCatalog;
struct RollingOfferCatalog;

// The type of out picks the overload, so a new record type needs its declaration here beside its
// definition in OfferData.cpp.
void Read(RecordReader& r, OfferRequirement& out);
void Read(RecordReader& r, CurrencyPackItem& out);
void Read(RecordReader& r, MtxPackItem& out);
void Read(RecordReader& r, OfferData& out);
void Read(RecordReader& r, OfferCatalog& out);
void Read(RecordReader& r, ChoiceOfferEntryData& out);
void Read(RecordReader& r, GuaranteedShardOfferEntryData& out);
void Read(RecordReader& r, RollingOfferEntryData& out);
void Read(RecordReader& r, ChoiceOfferData& out);
void Read(RecordReader& r, GuaranteedShardOfferData& out);
void Read(RecordReader& r, RollingOfferData& out);
void Read(RecordReader& r, ChoiceOfferCatalog& out);
void Read(RecordReader& r, GuaranteedShardOfferCatalog& out);
void Read(RecordReader& r, RollingOfferCatalog& out);

}  // namespace Pebblefen::Data
