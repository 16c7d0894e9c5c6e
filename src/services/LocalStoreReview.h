// The store review stand-in: a request succeeds at once; the launch is logged and written to the events log.
#pragma once

#include "services/StoreReviewService.h"

namespace pelmora {

class EventsLog;

class LocalStoreReview : public StoreReviewService {
public:
    /// The log must outlive this service.
    explicit LocalStoreReview(EventsLog& log) : log_(log) {}
    void RequestReviewFlow(std::function<void(int errorCode, const ReviewInfo& info)> completion) override;
    /// Logs "Store review flow launched" and writes {"service": "storeReview", "kind": "launch"}.
    void LaunchReviewFlow(const ReviewInfo& info) override;

    int launches() const { return launches_; }
    /// The error code the next request completes with (tests).
    int nextErrorCode = 0;

private:
    EventsLog& log_;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace pelmora
