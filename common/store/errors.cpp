#include "store/errors.h"

namespace orl {

Failure failureOf(const std::exception_ptr& e, const QString& failureKey) {
    using Kind = Failure::Kind;
    try {
        std::rethrow_exception(e);
    } catch (const Refusal& r) {
        return {Kind::Refused, r.key, r.suffix, {}, r.title};
    } catch (const BusyError& b) {
        return {Kind::Busy, failureKey, {}, b.detail()};
    } catch (const DamagedError& d) {
        return {Kind::Damaged, d.key(), d.file(), d.detail()};
    } catch (const StoreError& s) {
        // A record lock's "in use" and the like carry their own message; a refused statement the step's.
        const bool own = s.key() != QLatin1String("errmsg.save_failed") && s.key() != QLatin1String("errmsg.data_lost");
        return {Kind::Failed, own ? s.key() : failureKey, {}, s.detail()};
    } catch (const std::exception& x) {
        return {Kind::Failed, failureKey, {}, QString::fromUtf8(x.what())};
    } catch (...) {
        return {Kind::Failed, failureKey, {}, QStringLiteral("unknown failure")};
    }
}

} // namespace orl
