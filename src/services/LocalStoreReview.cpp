/*
 * Completes review requests at once with a preset error code and records each launch in both the
 * debug log and the events log.
 */
#include "services/LocalStoreReview.h"

#include "platform/core/Debug.h"
#include "services/EventsLog.h"

#include <string>

namespace pelmora {

void LocalStoreReview::RequestReviewFlow(
    std::function<void(int errorCode, const ReviewInfo& info)> completion) {
    // Counted before the callback, so the first flow is "local-review-1". The id is handed over
    // even with a non-zero error code.
    ++requests_;
    if (completion) completion(nextErrorCode, ReviewInfo{"local-review-" + std::to_string(requests_)});
}

void LocalStoreReview::LaunchReviewFlow(const ReviewInfo& info) {
    ++launches_;
    Debug::Log("Store review flow launched (" + info.flowId + ")");
    log_.Write({{"service", "storeReview"},
                {"kind", "launch"},
                {"name", info.flowId},
                {"level", nullptr},
                {"params", nlohmann::json::object()}});
}

}  // namespace pelmora
