// The app store's in-app review: request a review flow, then launch it with the returned information.
#pragma once

#include <functional>
#include <string>

namespace pelmora {

/// What a successful request hands back for the launch.
struct ReviewInfo {
    std::string flowId;
};

class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;
    /// Completes (now or later, on the main thread) with an error code (0: none) and the review information.
    virtual void RequestReviewFlow(std::function<void(int errorCode, const ReviewInfo& info)> completion) = 0;
    /// Shows the review flow; whether a dialog appears is the store's decision.
    virtual void LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace pelmora
