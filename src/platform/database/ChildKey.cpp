#include <chrono>
#include <random>

#include "platform/database/RealtimeDatabase.h"

namespace kelvo {

namespace {
constexpr char kKeyChars[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
}

std::string ChildKeyFor(long long millis, const unsigned char random12[12]) {
    std::string key(20, '-');
    unsigned long long t = millis < 0 ? 0 : static_cast<unsigned long long>(millis);
    for (int i = 7; i >= 0; --i) {
        key[i] = kKeyChars[t % 64];
        t /= 64;
    }
    for (int i = 0; i < 12; ++i) key[8 + i] = kKeyChars[random12[i] % 64];
    return key;
}

std::string NewChildKey() {
    // The player's id must not repeat between devices that share a seed, so it comes from the
    // system's source, never the game's seeded one.
    static thread_local std::random_device device;
    unsigned char bits[12];
    for (unsigned char& b : bits) b = static_cast<unsigned char>(device() & 63u);
    long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    return ChildKeyFor(millis, bits);
}

}  // namespace kelvo
