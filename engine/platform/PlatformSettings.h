// What the player or tester chooses about the platform services, from "settings.json" in the
// data directory and then the command line (which wins). Options:
//   --promo-server URL     base address of the cross-promotion server ("promoServer")
//   --network on|off       forces network reachability (default: a real check)
//   --clock "MM-dd-yyyy/HH:mm:ss"  starts the local clock at that time, running on from it
//   --ads fill|nofill|fail how the simulated advert network answers ("ads")
//   --review-error N       error code every store review request ends with ("reviewError")
#pragma once

#include "engine/platform/Http.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/SimulatedReviewStore.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nj {

struct PlatformSettings {
    std::string promoServer;                 ///< "" when none is set: promotion requests fail
    std::optional<bool> network;             ///< forced reachability; empty: check the interfaces
    std::optional<LocalDateTime> clockStart; ///< empty: the machine's clock
    AdNetworkSettings ads;
    ReviewStoreSettings review;
    HttpSettings http;

    /// Reads "settings.json" in `dataDir`. A missing file is fine; a broken one or a bad value
    /// is logged and leaves the defaults. Returns false when something was refused.
    bool loadFile(const std::filesystem::path& dataDir);
    /// One command-line option with its value (the option spelled with its dashes). Unknown
    /// options and bad values are logged and return false.
    bool applyOption(std::string_view option, std::string_view value);
    /// Whether `option` is one of ours (each takes exactly one value).
    static bool isOption(std::string_view option);

    /// The settings of a run: "settings.json" in `dataDir` first, then each option whose value is
    /// not empty, e.g. load(dataDir, {{"--promo-server", o.promoServer}, {"--network", o.network}}).
    static PlatformSettings load(const std::filesystem::path& dataDir,
                                 const std::vector<std::pair<std::string, std::string>>& options);
};

} // namespace nj
