/*
 * Simulates HID headsets from the scenario's "hid.<id>.*" keys: listing, opening, attributes,
 * capabilities and a write-then-read report exchange. Each entry point takes the simulation's
 * recursive lock, and listing, opening and writing first advance the flash simulator m_flash. An
 * open handle is a real event object, mapped in m_open to its device id, plug number and flash
 * generation. When any of these change, or presence is switched off, the handle is marked gone and
 * later calls on it fail. Write computes the reply at once through Answer and stores it as a
 * pending exchange; Read then hands out busy replies first and the stored reply after them.
 */
#include "sim/SimHid.h"

#include "device/HidDiscovery.h"
#include "device/HidTransport.h"
#include "framework/Clock.h"
#include "sim/Simulation.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <mutex>

namespace {

// Status byte, placed in reply[2], for requests the simulation cannot answer.
constexpr uint8_t kStatusFailure = 2;
// Item whose words fall back to the "hid.<id>.name" key when no "item" key is given for it.
constexpr int kNameItem = 0x1D;

// Key("a", "pid") gives "hid.a.pid".
std::string Key(const std::string& id, const char* field) { return "hid." + id + "." + field; }

std::string Hex(long value, int digits)
{
    char text[16];
    // The value is masked to 32 bits, so at most 8 digits plus the terminator fit in text[16].
    // Hex(0x5E, 4) gives "005E".
    std::snprintf(text, sizeof(text), "%0*lX", digits, static_cast<unsigned long>(value) & 0xFFFFFFFFul);
    return text;
}

// The value of "hid.<id>.<field>.<n1>[.<n2>]" whose numbers (decimal or 0x)
// are exactly `numbers`; found is false when there is none.
std::string FieldValue(const Scenario& scenario, const std::string& id, const char* field,
                       std::initializer_list<long> numbers, bool& found)
{
    // The list is copied into a vector so that it compares with ParseNumberList by value and by
    // length: {16} does not match a key ending ".16.3". The first matching entry wins.
    std::vector<long> wanted(numbers);
    for (const auto& entry : scenario.Entries(Key(id, field) + ".")) {
        if (ParseNumberList(entry.first) == wanted) {
            found = true;
            return entry.second;
        }
    }
    found = false;
    return std::string();
}

// The value for a request: "<field>.<group>.<item>", else "<field>.<group>".
std::string GroupItemValue(const Scenario& scenario, const std::string& id, const char* field, int group, int item,
                           bool& found)
{
    // Group 0x11 with item 3 looks for "<field>.17.3" and then "<field>.17". found reports the
    // lookup that decided the result.
    std::string value = FieldValue(scenario, id, field, {group, item}, found);
    return found ? value : FieldValue(scenario, id, field, {group}, found);
}

// The device path of a simulated interface enumerating with productId.
std::string InterfacePath(const Scenario& scenario, const std::string& id, long productId)
{
    long vendorId = scenario.Number(Key(id, "vid"), kMakerVendorId);
    // A "path" key replaces the built path entirely. The built path changes with the product id,
    // so a device in another mode lists under another path.
    return scenario.Get(Key(id, "path"), DefaultHidPath(id, vendorId, productId));
}

// An absent "present" key counts as present.
bool Present(const Scenario& scenario, const std::string& id) { return scenario.Number(Key(id, "present"), 1) != 0; }

// Changing this number in the scenario acts as an unplug and replug: CheckStillPlugged then marks
// older handles gone.
long PlugNumber(const Scenario& scenario, const std::string& id) { return scenario.Number(Key(id, "plug"), 0); }

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    // The lengths are compared first. The final TRUE makes the comparison ignore case, because
    // DefaultHidPath lowercases the path while callers may pass other cases.
    return a.size() == b.size() &&
           CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
               CSTR_EQUAL;
}

// out must hold 2 * words.size() bytes. The word 0x1234 becomes 0x12 followed by 0x34.
void PutWordsHighFirst(uint8_t* out, const std::vector<uint16_t>& words)
{
    for (size_t i = 0; i < words.size(); ++i) {
        out[2 * i] = static_cast<uint8_t>(words[i] >> 8);
        out[2 * i + 1] = static_cast<uint8_t>(words[i]);
    }
}

}  // namespace

std::string DefaultHidPath(const std::string& id, long vendorId, long productId)
{
    // Id "a" with vendor 1 and product 2 gives "\\?\hid#vid_0001&pid_0002#sim&a#{...}", which is
    // then lowercased.
    std::string path = "\\\\?\\hid#vid_" + Hex(vendorId, 4) + "&pid_" + Hex(productId, 4) + "#sim&" + id +
                       "#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    return LowerKey(path);
}

SimHidDevices::~SimHidDevices()
{
    // Closes the event objects of handles that were never passed to Close.
    for (auto& entry : m_open) CloseHandle(entry.first);
}

bool SimHidDevices::ListInterfaces(std::vector<HidInterfacePath>& out)
{
    // out is cleared first, so a failed list leaves it empty.
    out.clear();
    // Refresh runs before the lock, so each list sees the scenario file as it is now.
    m_sim.Refresh();
    std::lock_guard<std::recursive_mutex> lock(m_sim.Lock());
    const Scenario& scenario = m_sim.Current();
    // "hidlist=fail" makes the whole enumeration fail.
    if (LowerKey(scenario.Get("hidlist")) == "fail") return false;  // the class list cannot be had
    m_flash.Advance();
    for (const std::string& id : scenario.Ids("hid")) {
        if (!Present(scenario, id)) continue;
        if (!m_flash.Listed(id)) continue;  // restarting, or not started yet
        // "hidden=<n>": the interface shows up only from the (n + 1)-th list on.
        if (m_listings[id]++ < scenario.Number(Key(id, "hidden"), 0)) continue;
        HidInterfacePath entry;
        // Uses the product id as it is now, which the flash simulator may have changed.
        entry.pathA = InterfacePath(scenario, id, ProductIdNow(scenario, id));
        entry.path = WideFromUtf8(entry.pathA);
        out.push_back(std::move(entry));
    }
    return true;
}

HANDLE SimHidDevices::Open(const wchar_t* path)
{
    // A null path fails without reading the scenario.
    if (!path) return nullptr;
    m_sim.Refresh();
    std::lock_guard<std::recursive_mutex> lock(m_sim.Lock());
    const Scenario& scenario = m_sim.Current();
    m_flash.Advance();
    for (const std::string& id : scenario.Ids("hid")) {
        // A path matches only if ListInterfaces would give the same path now. A path listed before
        // a mode change therefore no longer opens.
        if (!Present(scenario, id) || !m_flash.Listed(id) ||
            !SamePath(WideFromUtf8(InterfacePath(scenario, id, ProductIdNow(scenario, id))), path))
            continue;
        if (LowerKey(scenario.Get(Key(id, "open"))) == "fail") {
            m_sim.Journal("hid-open " + id + " fail");
            return nullptr;
        }
        // A real kernel object stands for the device, so handle values are
        // unique while open.
        HANDLE handle = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!handle) return nullptr;
        // operator[] may find an earlier entry under the same handle value. Assigning a fresh
        // OpenDevice drops any exchange it held.
        OpenDevice& open = m_open[handle];
        open = OpenDevice{};
        open.id = id;
        // The plug number and generation recorded here are what CheckStillPlugged compares against
        // later.
        open.plug = PlugNumber(scenario, id);
        open.generation = m_flash.Generation(id);
        return handle;
    }
    return nullptr;
}

void SimHidDevices::CheckStillPlugged(const Scenario& scenario, OpenDevice& open)
{
    // Nothing resets gone for a handle, so after an unplug, restart or plug change the handle
    // stays dead until the device is opened again.
    if (!Present(scenario, open.id) || PlugNumber(scenario, open.id) != open.plug ||
        m_flash.Generation(open.id) != open.generation)
        open.gone = true;
}

long SimHidDevices::ProductIdNow(const Scenario& scenario, const std::string& id)
{
    // The flash simulator may report another product id than the scenario's "pid", whose default
    // is 0.
    return m_flash.ProductId(id, scenario.Number(Key(id, "pid"), 0));
}

void SimHidDevices::ScenarioApplied()
{
    // After a new scenario takes effect, open handles are checked against it. Listing counts and
    // status sequences then start over.
    for (auto& entry : m_open) CheckStillPlugged(m_sim.Current(), entry.second);
    m_listings.clear();
    m_requests.clear();
}

std::string SimHidDevices::PresentId(HANDLE device)
{
    // An unknown handle yields an empty id, which every caller treats as failure.
    auto found = m_open.find(device);
    if (found == m_open.end()) return std::string();
    CheckStillPlugged(m_sim.Current(), found->second);
    return found->second.gone ? std::string() : found->second.id;
}

bool SimHidDevices::GetAttributes(HANDLE device, HidAttributes& out)
{
    std::lock_guard<std::recursive_mutex> lock(m_sim.Lock());
    std::string id = PresentId(device);
    if (id.empty()) return false;
    const Scenario& scenario = m_sim.Current();
    // Scenario values are cut to 16 bits. The vendor id defaults to kMakerVendorId.
    out.vendorId = static_cast<uint16_t>(scenario.Number(Key(id, "vid"), kMakerVendorId));
    out.productId = static_cast<uint16_t>(ProductIdNow(scenario, id));
    out.versionNumber = static_cast<uint16_t>(scenario.Number(Key(id, "release"), 0x0100));
    return true;
}

bool SimHidDevices::GetCaps(HANDLE device, HidCaps& out)
{
    std::lock_guard<std::recursive_mutex> lock(m_sim.Lock());
    std::string id = PresentId(device);
    if (id.empty()) return false;
    const Scenario& scenario = m_sim.Current();
    out.usagePage = static_cast<uint16_t>(scenario.Number(Key(id, "usagepage"), kVendorUsagePage));
    out.usage = static_cast<uint16_t>(scenario.Number(Key(id, "usage"), kVendorUsage));
    // The report lengths are fixed whatever the scenario says.
    out.inputReportLength = kHidReplySize;
    out.outputReportLength = kHidRequestSize;
    return true;
}

std::vector<uint16_t> SimHidDevices::ItemWords(const std::string& id, int item, bool& known)
{
    known = true;
    // Words stored through the set group take precedence over the scenario for the same id and
    // item, until Reset clears them.
    auto written = m_written.find({id, item});
    if (written != m_written.end()) return written->second;
    const Scenario& scenario = m_sim.Current();
    bool found = false;
    // Looks up "hid.<id>.item.<item>".
    std::string value = FieldValue(scenario, id, "item", {item}, found);
    if (found) {
        std::vector<uint16_t> words;
        // "text:AB" gives the words 0x41 and 0x42.
        if (value.rfind("text:", 0) == 0) {
            for (unsigned char c : value.substr(5)) words.push_back(c);  // one character per word
        } else {
            // Each number is cut to 16 bits.
            for (long word : ParseNumberList(value)) words.push_back(static_cast<uint16_t>(word));
        }
        return words;
    }
    if (item == kNameItem && scenario.Has(Key(id, "name"))) {
        // The name item: word 0, then one byte of the UTF-8 name per word.
        std::vector<uint16_t> words{0};
        for (unsigned char c : scenario.Get(Key(id, "name"))) words.push_back(c);
        return words;
    }
    // With neither an item key nor a name, the get request is answered with kStatusFailure.
    known = false;
    return {};
}

SimHidDevices::Reply SimHidDevices::Answer(const std::string& id, const uint8_t* request, unsigned size,
                                           int forcedStatus)
{
    Reply reply{};
    // The reply echoes byte 0 of the request. Answer reads request bytes 1 and 2, and the set case
    // reads byte 3 as well; WriteLocked has already required at least 4 bytes.
    reply[0] = request[0];
    const int group = request[1];
    const int item = request[2];
    const Scenario& scenario = m_sim.Current();

    bool found = false;
    // A "raw" key replaces the whole reply. Extra bytes are dropped, missing ones stay zero, and
    // no status override or request counting applies. Busy replies still come first.
    std::string raw = GroupItemValue(scenario, id, "raw", group, item, found);
    if (found) {
        std::vector<uint8_t> bytes = ParseHexBytes(raw);
        std::copy_n(bytes.begin(), std::min(bytes.size(), reply.size()), reply.begin());
        return reply;
    }

    uint8_t status = 0;
    switch (group) {
    case kHidGroupInformation: {  // version: major, minor, secondary type, secondary version, build
        // The version installed by the simulated flashing takes precedence over the "version" key.
        std::string installed = m_flash.InstalledVersion(id);
        if (installed.empty()) installed = scenario.Get(Key(id, "version"), "1.0.0.0.0");
        std::vector<long> version = ParseNumberList(installed);
        // Up to five numbers go into bytes 3 to 7, each cut to a byte. "5.1" fills two bytes and
        // leaves the rest zero.
        for (size_t i = 0; i < version.size() && i < 5; ++i) reply[3 + i] = static_cast<uint8_t>(version[i]);
        break;
    }
    case kHidGroupAddress: {  // Bluetooth address, six bytes
        // Fewer than twelve hex digits leave the trailing address bytes zero.
        std::vector<uint8_t> address = ParseHexBytes(scenario.Get(Key(id, "address"), "000000000000"));
        std::copy_n(address.begin(), std::min<size_t>(address.size(), 6), reply.begin() + 3);
        break;
    }
    case kHidGroupGet: {  // get an item: word count, then the words high byte first
        bool known = false;
        std::vector<uint16_t> words = ItemWords(id, item, known);
        if (!known) {
            status = kStatusFailure;
            break;
        }
        // Byte 3 stays 0, the count goes in byte 4, and the words start at byte 5. Words beyond
        // kHidReplyMaxWords are dropped.
        if (words.size() > kHidReplyMaxWords) words.resize(kHidReplyMaxWords);
        reply[4] = static_cast<uint8_t>(words.size());
        PutWordsHighFirst(reply.data() + 5, words);
        break;
    }
    case kHidGroupSet: {  // set an item: the words arrive high byte first
        // The count is the declared count in byte 3, limited to the words that fit after the
        // 4-byte header. For a size of 8 with 5 declared, 2 words are taken.
        size_t count = std::min<size_t>(request[3], (size - 4) / 2);
        std::vector<uint16_t> words(count);
        for (size_t i = 0; i < count; ++i)
            words[i] = static_cast<uint16_t>((request[4 + 2 * i] << 8) | request[5 + 2 * i]);
        // Replaces any earlier value; the get group returns it from now on.
        m_written[{id, item}] = std::move(words);
        break;
    }
    // These groups are acknowledged with status 0 and no data.
    case kHidGroupPrepare:
    case kHidGroupApply:
    case 0x30:
    case 0x50:
        break;
    default:
        // Any other group goes to the flash simulator. A reply it produces is returned as is,
        // without status keys or counting.
        if (m_flash.Reply(id, request, size, forcedStatus, reply.data())) return reply;
        status = kStatusFailure;
        break;
    }
    // "status.<group>[.<item>]": one status for every such request, or a
    // sequence ("2, 0": the first fails, the next ones answer; the last
    // status stays).
    const int sent = m_requests[{id, group, item}]++;
    std::string override = GroupItemValue(scenario, id, "status", group, item, found);
    std::vector<long> statuses = found ? ParseNumberList(override) : std::vector<long>();
    if (!statuses.empty()) status = static_cast<uint8_t>(statuses[std::min<size_t>(sent, statuses.size() - 1)]);
    // "fail.<cmd>" of the flashing keys.
    if (forcedStatus >= 0) status = static_cast<uint8_t>(forcedStatus);
    reply[2] = status;
    return reply;
}

bool SimHidDevices::Write(HANDLE device, const uint8_t* data, unsigned size)
{
    // Every exchange starts with a write: the scenario file is read again here
    // too, so a headset can be unplugged while the program talks to it.
    m_sim.Refresh();
    // Only the locked part runs under the simulation's lock. The wait for the latency then holds
    // no lock, so other threads can use the simulation meanwhile.
    long latencyUs = 0;
    bool written = WriteLocked(device, data, size, latencyUs);
    // "latency.us": the time a report takes on the bus, kept exactly, so that
    // the flashing benchmark has a device floor to measure against.
    if (latencyUs > 0) {
        LARGE_INTEGER frequency, start, now;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        // With a 10,000,000 Hz counter and 250 µs, the loop waits 2,500 ticks. Spinning instead of
        // sleeping keeps the delay exact.
        const LONGLONG ticks = frequency.QuadPart * latencyUs / 1000000;
        do {
            QueryPerformanceCounter(&now);
        } while (now.QuadPart - start.QuadPart < ticks);
    }
    return written;
}

bool SimHidDevices::WriteLocked(HANDLE device, const uint8_t* data, unsigned size, long& latencyUs)
{
    std::lock_guard<std::recursive_mutex> lock(m_sim.Lock());
    // The flash simulator advances first, so a device that has just restarted shows up as gone in
    // PresentId.
    m_flash.Advance();
    std::string id = PresentId(device);
    // Fewer than 4 bytes are refused because the header bytes 1 to 3 are read below.
    if (id.empty() || !data || size < 4) return false;
    const Scenario& scenario = m_sim.Current();

    // Group 0x11 with item 3 gives a journal line "hid <id> 11 03".
    std::string line = "hid " + id + " " + Hex(data[1], 2) + " " + Hex(data[2], 2);
    if (data[1] == kHidGroupSet || data[1] == kHidGroupApply) {
        size_t count = std::min<size_t>(data[3], (size - 4) / 2);
        for (size_t i = 0; i < count; ++i) {
            line += ' ';
            line += Hex((data[4 + 2 * i] << 8) | data[5 + 2 * i], 4);
        }
    }
    line += SimHidFlash::JournalSuffix(data, size);
    // The flash simulator receives the report before the "writefail" check, so it sees writes that
    // are then reported as failed.
    const SimHidFlash::Intake intake = m_flash.Receive(id, data, size);
    latencyUs = intake.latencyUs;
    if (scenario.Number(Key(id, "writefail"), 0) != 0 || intake.writeFails) {
        m_sim.Journal(line + " write-failed");
        return false;
    }
    m_sim.Journal(line);

    // Each write discards the previous exchange, so a reply that was never read is lost.
    Exchange& exchange = m_open[device].exchange;
    exchange = Exchange{};
    // A silent device accepts the write but owes no reply, so the next Read times out.
    if (scenario.Number(Key(id, "silent"), 0) != 0) return true;
    exchange.pending = true;
    // Busy replies before the answer: "busy.<group>[.<item>]" for one request, else "busy".
    bool found = false;
    std::string busy = GroupItemValue(scenario, id, "busy", data[1], data[2], found);
    if (!found) busy = scenario.Get(Key(id, "busy"));
    long busyCount = 0;
    // "forever" becomes -1, which is never counted down. A number becomes that many busy replies.
    // An absent or unreadable value gives 0.
    exchange.busyLeft = LowerKey(busy) == "forever" ? -1 : (ParseNumber(busy, busyCount) ? busyCount : 0);
    // The reply is fixed at write time, so scenario changes before the Read do not alter it.
    exchange.reply = Answer(id, data, size, intake.forcedStatus);
    return true;
}

bool SimHidDevices::Read(HANDLE device, uint8_t* data, unsigned size, unsigned timeoutMs)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_sim.Lock());
        std::string id = PresentId(device);
        if (id.empty() || !data) return false;
        Exchange& exchange = m_open[device].exchange;
        long failAfter = m_sim.Current().Number(Key(id, "readfail"), -1);
        // "readfail=n" fails reads once n reads of this exchange have been made, and reads
        // restarts at each write. With n = 0 every read fails.
        if (failAfter >= 0 && exchange.reads >= failAfter) return false;
        if (exchange.pending) {
            ++exchange.reads;
            Reply out = exchange.reply;
            if (exchange.busyLeft != 0) {
                if (exchange.busyLeft > 0) --exchange.busyLeft;
                // A busy reply is all zeros except the echoed byte 0 and the busy status.
                out.fill(0);
                out[0] = exchange.reply[0];
                out[2] = kHidStatusBusy;
            } else {
                // Once the real reply has been handed out, nothing is owed and the next read times
                // out.
                exchange.pending = false;
            }
            // Copies at most the reply size; bytes of data beyond it are left as they were.
            std::copy_n(out.begin(), std::min<size_t>(size, out.size()), data);
            return true;
        }
    }
    // Nothing owed: the headset stays silent until the read times out.
    Clock::Sleep(timeoutMs);
    return false;
}

void SimHidDevices::Close(HANDLE device)
{
    std::lock_guard<std::recursive_mutex> lock(m_sim.Lock());
    auto found = m_open.find(device);
    if (found == m_open.end()) return;
    // Only handles in m_open are closed; others are ignored.
    CloseHandle(found->first);
    m_open.erase(found);
}

void SimHidDevices::Reset()
{
    std::lock_guard<std::recursive_mutex> lock(m_sim.Lock());
    // Reset keeps the open handles and their exchanges.
    m_written.clear();
    m_requests.clear();
    m_listings.clear();
    m_flash.Reset();
}

int SimHidDevices::OpenHandleCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_sim.Lock());
    return static_cast<int>(m_open.size());
}
