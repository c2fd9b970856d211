#pragma once
// A purchase ledger row as its document in the backend's "purchase_ledger" collection, and back.
// Every write names all fields and merges them, so a row adopted by another account keeps its
// owner's "userId" and gains "recoveredBy". Reading is tolerant: a missing or mistyped value
// reads as the field's default.
#include <optional>
#include <string>

#include "platform/backend/DocumentValue.h"
#include "purchases/framework/PurchaseLedgerRow.h"

namespace Pebblefen::Purchases {

class PurchaseLedgerDocument {
public:
    static constexpr const char* Collection = "purchase_ledger";
    static constexpr int OpenRowTtlDays = 30;
    static constexpr const char* ServerTagRule = "ServerTag";

    // The fields without "updatedAt". The user id goes under "recoveredBy" for a row adopted
    // from the mirror (its rule begins with "ServerTag"), else under "userId".
    static Backend::Fields ToDictionary(const PurchaseLedgerRow& row, const std::string& userId);
    static PurchaseLedgerRow FromDictionary(const std::string& id, const Backend::Fields& map);
    static std::optional<std::string> OwnerUserId(const Backend::Fields& map);

    // An integer field as a document may hold it: an integer (one outside 32 bits reads 0), a
    // finite float (truncated toward zero, 0 outside 32 bits), or a text of a decimal integer;
    // anything else 0.
    static int ReadInteger(const Backend::DocumentValue* value);
};

}  // namespace Pebblefen::Purchases
