// The source texts of analytics transactions, and the currency they are counted in.
#pragma once

#include "services/TransactionSourceType.h"

#include <string_view>

namespace pelmora {

struct TrasactionSource {
    static constexpr const char* LEVEL_COMPLETED = "level_completed";
    static constexpr const char* CLAIM_3X = "claimx3";
    static constexpr const char* INCREMENTAL_YEAR = "incremental_year";
    static constexpr const char* INCREMENTAL_INCOME = "incremental_income";
    static constexpr const char* CLAIM_MINIGAME = "claim_minigame";

    /// The text sent for a source; empty for a value outside the enumeration.
    static std::string_view ForType(TransactionSourceType type) {
        switch (type) {
            case TransactionSourceType::LevelCompleted:
                return LEVEL_COMPLETED;
            case TransactionSourceType::Claim3x:
                return CLAIM_3X;
            case TransactionSourceType::IncrementalYear:
                return INCREMENTAL_YEAR;
            case TransactionSourceType::IncrementalIncome:
                return INCREMENTAL_INCOME;
            case TransactionSourceType::ClaimMinigame:
                return CLAIM_MINIGAME;
        }
        return "";
    }
};

struct CurrencyType {
    static constexpr const char* DOLLAR = "dollar";
};

}  // namespace pelmora
