#pragma once
// The purchases' bindings: at the preload scene's global level the saved purchase record with
// its data fixes, and the store layer.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Purchases {

// Preload scene, global level: the store layer's signals (success, failure, deferral).
void DeclareGlobalSignals(Di::Container& container);
// Preload scene, global level: PlayerPurchases (slot 0, eager) and its two data fixes.
void InstallGlobalRecords(Di::Container& container);
// Preload scene, global level: the product catalog and, where the app has a store, the store
// layer (Purchases, PurchaseProductCommand, StoreProvider under IStoreProvider), started by the
// purchase pipeline, not here.
void InstallGlobal(Di::Container& container);

// User-interface scene: the purchases as the offers read them (Shop::IOfferPurchases) and as the
// reward history lists them (Rewards::IPurchaseHistory).
void InstallUserInterface(Di::Container& container);
// Game-start scene: the purchase ledger's mirror on the backend's documents and, with a store,
// the purchase pipeline (granting, the delivery handler, the offer purchase command).
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "purchases",
    .global = {.signals = &DeclareGlobalSignals, .records = &InstallGlobalRecords, .services = &InstallGlobal},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Purchases
