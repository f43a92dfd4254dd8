#include "economy/donation_model.h"

#include "engine/base/log.h"
#include "engine/platform/preferences.h"

#include <fmt/format.h>

namespace Reelplot {

float DonationModel::TotalDonation() const {
    return Preferences::GetFloat(totalDonationKey, 0);
}

void DonationModel::SetTotalDonation(float total) {
    // Written without a sync: the store commits every write, and syncs on pause and quit.
    Preferences::SetFloat(totalDonationKey, total);
}

float DonationModel::AddDonation(float amount) {
    if (amount <= 0) {
        LogWarning("[DonationModel] 尝试添加无效的功德值: {}", amount);
        return TotalDonation();
    }
    const float total = TotalDonation() + amount;
    SetTotalDonation(total);
    return total;
}

void DonationModel::ResetDonation() {
    SetTotalDonation(0);
}

std::string DonationModel::GetDonationDisplayText() const {
    return fmt::format("已捐{:.2f}元", TotalDonation());
}

}  // namespace Reelplot
