/*
 * Hands out one shared GuiSession: it is created on the first lease and lives only while some
 * caller holds it, with leases serialized by a mutex.
 */
#include "core/gui_lease.h"

#include <mutex>

#include "gfx/gui_session.h"

std::shared_ptr<GuiSession> LeaseGuiSession() {
    static std::mutex mutex;
    static std::weak_ptr<GuiSession> current;
    const std::lock_guard lock(mutex);
    // Only a weak reference is kept, so the session ends when the last holder drops it, and the
    // next lease makes a new one.
    std::shared_ptr<GuiSession> session = current.lock();
    if (!session) {
        session = std::make_shared<GuiSession>();
        current = session;
    }
    return session;
}
