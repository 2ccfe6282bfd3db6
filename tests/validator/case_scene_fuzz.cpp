// scene-fuzz: a saved scene mutated in the ways a damaged or hand-edited file is (bytes flipped,
// cut short, lines and members duplicated or dropped, kinds and value types swapped, numbers
// out of range, values nested deep, texts long or broken). Each mutant is either refused with
// one line and the scene left as it was, or loaded, drawn, and saved again to the same bytes
// that it loads back from. Then a scene of many objects full of properties (in the long budget
// as large as a file holds) is refused for a fault in its very last property, leaving the scene
// as it was, and loads whole.

#include <string>
#include <vector>

#include <hostkit/message_text.h>
#include <hostkit/property_text.h>
#include <hostkit/scene_file.h>

#include "cases.h"
#include "gl_state.h"
#include "large_scene.h"
#include "random_values.h"
#include "validator_host.h"

using namespace ORSDK2015;

namespace validator {

namespace {

// In bytes. Mutants hold texts of up to 1 MiB, so a refusal that quoted its input whole would
// break this limit.
const std::size_t kLongestRefusal = 512;

// A run of bytes in a text, good only until that text is changed.
struct Span {
    std::size_t at, length;
};

// The JSON strings of the text (quotes included) and its numbers, found by a plain scan.
void Tokens(const std::string& text, std::vector<Span>* strings, std::vector<Span>* numbers) {
    // The last character that was neither a space nor a newline, with a whole string standing as a
    // quote and a whole number as 0. A number is taken only after a colon, a comma or an opening
    // bracket, where a JSON value may begin.
    char previous = ' ';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != '"') {
                // A backslash takes the next byte with it, so an escaped quote does not end the
                // string.
                end += text[end] == '\\' ? 2 : 1;
            }
            // An unclosed string, or one ending in a backslash, leaves end at or past the text's
            // size, and the clamp keeps the span inside. For a text of three bytes that is a quote
            // and ab, end is 3, and the length is min(3, 2) - 0 + 1 = 3.
            strings->push_back({i, std::min(end, text.size() - 1) - i + 1});
            i = end;
            previous = '"';
        } else if ((c == '-' || (c >= '0' && c <= '9')) &&
                   (previous == ':' || previous == ',' || previous == '[')) {
            // Takes the longest run of characters that numbers use without checking their order,
            // so a malformed number left by an earlier mutation is still one span.
            std::size_t end = i + 1;
            while (end < text.size() &&
                   std::string("0123456789+-.eE").find(text[end]) != std::string::npos) {
                ++end;
            }
            numbers->push_back({i, end - i});
            // Stops on the number's last byte, because the loop's own step moves past it.
            i = end - 1;
            previous = '0';
        } else if (c != ' ' && c != '\n') {
            previous = c;
        }
    }
}

std::vector<std::size_t> LineStarts(const std::string& text) {
    // Holds at least the 0, even for an empty text. A newline at the very end starts no further
    // line: a, newline, b, newline gives 0 and 2.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && i + 1 < text.size()) {
            starts.push_back(i + 1);
        }
    }
    return starts;
}

// The list must not be empty. The result refers into the list and lives no longer than it does.
template <class T> const T& Pick(const std::vector<T>& items, Random& random) {
    return items[random.Below(static_cast<int>(items.size()))];
}

// One mutation of the text, in place; what it was, for failure lines.
std::string Mutate(std::string& text, Random& random) {
    std::vector<Span> strings, numbers;
    // Scanned anew on each call, because a mutation before this one may have moved or removed what
    // an older scan found.
    Tokens(text, &strings, &numbers);
    // An earlier cut may have left nothing, or nothing of a kind, to mutate.
    if (text.empty() || strings.empty() || numbers.empty()) {
        return "nothing";
    }
    const std::vector<std::size_t> lines = LineStarts(text);
    // A line runs up to the next line's start, its newline included, and the last one to the end
    // of the text.
    const auto lineEnd = [&](std::size_t index) {
        return index + 1 < lines.size() ? lines[index + 1] : text.size();
    };
    // Eleven kinds with even odds; the draw of 10 falls to the default branch.
    switch (random.Below(11)) {
    case 0: {
        const std::size_t at = random.Below(static_cast<int>(text.size()));
        // The new byte may equal the old one, in which case the text stays as it was and simply
        // loads.
        text[at] = static_cast<char>(random.Below(256));
        return "a byte flipped at " + std::to_string(at);
    }
    case 1: {
        const std::size_t at = random.Below(static_cast<int>(text.size()));
        // A cut at 0 leaves an empty text, on which a further mutation does nothing.
        text.resize(at);
        return "cut at " + std::to_string(at);
    }
    case 2: {
        // A line again right after itself: in an object, a member named twice.
        const int line = random.Below(static_cast<int>(lines.size()));
        // Copied out before the insertion, which shifts the text behind it.
        const std::string copy = text.substr(lines[line], lineEnd(line) - lines[line]);
        text.insert(lineEnd(line), copy);
        return "line " + std::to_string(line + 1) + " twice";
    }
    case 3: {
        const int first = random.Below(static_cast<int>(lines.size()));
        const int last = std::min(static_cast<int>(lines.size()) - 1, first + random.Below(12));
        const std::string block = text.substr(lines[first], lineEnd(last) - lines[first]);
        // The place may lie inside the copied block itself, so the copy can split what it came
        // from.
        const std::size_t to = lines[random.Below(static_cast<int>(lines.size()))];
        text.insert(to, block);
        return "lines " + std::to_string(first + 1) + " to " + std::to_string(last + 1) + " copied";
    }
    case 4: {
        const int line = random.Below(static_cast<int>(lines.size()));
        text.erase(lines[line], lineEnd(line) - lines[line]);
        return "line " + std::to_string(line + 1) + " dropped";
    }
    case 5: {
        // Each word is JSON as it stands in the file, with its own quotes where it has any. The
        // spans of strings include their quotes as well, so a replacement can turn a text into a
        // number, a list or an object, and a member's name into something that cannot be one.
        const std::vector<std::string> words = {
            "\"bool\"",    "\"int\"",   "\"number\"", "\"text\"",   "\"colour\"", "\"timecode\"",
            "\"objects\"", "\"enum\"",  "\"camera\"", "\"device\"", "\"shader\"", "\"\"",
            "1",           "true",      "null",       "[]",         "{}",         "[1, 2, 3, 4]",
            "\"a,b\"",     "{\"x\": 1}"};
        const Span& target = Pick(random.Chance(0.5) ? strings : numbers, random);
        const std::string& word = Pick(words, random);
        text.replace(target.at, target.length, word);
        return "a value at " + std::to_string(target.at) + " made " + word;
    }
    case 6: {
        // Written as text so that the loader's own parsing meets them. 1e400 is beyond a double,
        // 2147483648 is one past the largest 32-bit int, and 9007199254740993 is 2^53 + 1, which a
        // double cannot hold exactly.
        const std::vector<std::string> huge = {
            "1e400",      "-1e400",      "1e308",      "-1e308",          "99999999999999999999",
            "2147483648", "-2147483649", "4294967296", "1e-400",          "-0",
            "0.5",        "1e2",         "-1",         "9007199254740993"};
        const Span& target = Pick(numbers, random);
        const std::string& number = Pick(huge, random);
        text.replace(target.at, target.length, number);
        return "a number at " + std::to_string(target.at) + " made " + number;
    }
    case 7: {
        const Span& target = Pick(random.Chance(0.5) ? strings : numbers, random);
        const int depth = std::vector<int>{8, 100, 1000, 5000}[random.Below(4)];
        // The closing brackets go in first, since inserting the opening ones would move the
        // value's end. For a value of 2 bytes at 5 and a depth of 8, the closers go in at 7 and
        // the openers then at 5.
        text.insert(target.at + target.length, std::string(depth, ']'));
        text.insert(target.at, std::string(depth, '['));
        return "a value at " + std::to_string(target.at) + " nested " + std::to_string(depth) +
               " deep";
    }
    case 8: {
        const Span& target = Pick(strings, random);
        // One in ten is 1 MiB, the others 300 bytes, which keeps the run quick.
        const std::size_t length = random.Chance(0.1) ? (1u << 20) : 300;
        text.replace(target.at, target.length, "\"" + std::string(length, 'L') + "\"");
        return "a text at " + std::to_string(target.at) + " made " + std::to_string(length) +
               " long";
    }
    case 9: {
        // Lone surrogates as escapes, bytes that are not UTF-8, an escaped NUL, a raw control
        // character, an unknown escape, a character cut short and a surrogate in raw bytes. The
        // last two, an escaped newline and an escaped quote, are legal JSON, and check that
        // neither a refusal nor a save breaks on them.
        const std::vector<std::string> broken = {
            "\"\\ud800\"", "\"\\udc00x\"", "\"\xFF\xFE\"",     "\"\\u0000\"", "\"a\x01z\"",
            "\"\\q\"",     "\"\xC3\"",     "\"\xED\xA0\x80\"", "\"a\\nb\"",   "\"\\\"\""};
        const Span& target = Pick(strings, random);
        const std::string& text2 = Pick(broken, random);
        text.replace(target.at, target.length, text2);
        return "a text at " + std::to_string(target.at) + " made broken";
    }
    default: {
        // Two objects of one name.
        const std::size_t at =
            text.find("\"name\": \"", random.Below(static_cast<int>(text.size())));
        // The search runs forward from a random byte, so it finds no name when it starts after the
        // last one.
        if (at == std::string::npos) {
            return "nothing";
        }
        // The searched text is 9 bytes long, so at + 9 is the first byte of the name itself.
        const std::size_t end = text.find('"', at + 9);
        // If a cut took the closing quote, end is npos, and replace then stops at the end of the
        // text. Both new names are meant to meet those of objects already in the scene.
        text.replace(at + 9, end - (at + 9),
                     random.Chance(0.5) ? "Camera" : "Zorvane HUD Shader 1");
        return "a name at " + std::to_string(at) + " made another's";
    }
    }
}

// The scene every mutant starts from: a HUD with markers and a bound timecode source, two
// cameras, a device.
bool BuildScene(hostkit::Host& host, Report& report) {
    FBShader* hud = host.CreateShader();
    if (!hud) {
        report.Fail("the shader was not made");
        return false;
    }
    FBDevice* device = new FBDevice("Mocap");
    fbhost::Scene().Devices.Add(device);
    FBProperty* master = device->PropertyCreate("master", kFBPT_TimeCode, "", false, true);
    FBTimeCode timecode;
    timecode.SetTimeCode(1, 2, 3, 4.0f);
    master->SetData(&timecode);
    FBCamera* second = new FBCamera("Witness");
    fbhost::SceneModels().Add(second);
    fbhost::SceneCameras().Add(second);
    Set(*hud, "Character Timecode Source", "Mocap", report);
    Set(*hud, "Show Marker 1", "true", report);
    Set(*hud, "Marker 1 Name", "ACTION", report);
    Set(*hud, "Marker 1 Frame", "12", report);
    Set(*hud, "Marker 3 Name", "caf\xC3\xA9", report);
    Set(*hud, "Font Color", "0.5,0.25,1,0.75", report);
    Set(*hud, "Show Reticle", "true", report);
    Set(*hud, "Slate", "A \"quoted\" slate", report);
    return report.Passed();
}

bool OneLine(const std::string& text) {
    return text.find('\n') == std::string::npos && text.find('\r') == std::string::npos;
}

// The first way the scene differs from the large one: its cameras and devices, in the file's
// order, each ending in the file's properties with the file's values.
std::string LargeSceneDifference(const LargeScene& large) {
    FBScene& scene = fbhost::Scene();
    int cameras = 0, devices = 0;
    for (const LargeSceneObject& object : large.objects) {
        FBPropertyBasicList& list = object.camera
                                        ? static_cast<FBPropertyBasicList&>(fbhost::SceneCameras())
                                        : scene.Devices;
        FBComponent* component = list.GetAt(object.camera ? cameras++ : devices++);
        if (!component || hostkit::FormatPropertyValue(component->Name) != object.name) {
            return hostkit::Quoted(object.name) + " is not where the file has it";
        }
        const int count = fbhost::PropertyCount(*component);
        const int first = count - static_cast<int>(object.properties.size());
        if (first < 0) {
            return hostkit::Quoted(object.name) + " has " + std::to_string(count) + " properties";
        }
        for (std::size_t i = 0; i < object.properties.size(); ++i) {
            FBProperty& property = *fbhost::PropertyAt(*component, first + static_cast<int>(i));
            const LargeSceneProperty& expected = object.properties[i];
            if (fbhost::PropertyName(property) != expected.name ||
                hostkit::FormatPropertyValue(property) != expected.shown) {
                return "property " + std::to_string(first + i) + " of " +
                       hostkit::Quoted(object.name) + " is " +
                       hostkit::Quoted(fbhost::PropertyName(property)) + " = " +
                       hostkit::Quoted(hostkit::FormatPropertyValue(property)) + ", not " +
                       hostkit::Quoted(expected.name) + " = " + hostkit::Quoted(expected.shown);
            }
        }
    }
    if (fbhost::SceneCameras().GetCount() != cameras || scene.Devices.GetCount() != devices) {
        return "the scene has other objects beside the file's";
    }
    return "";
}

// A large scene refused for a fault in its last property, once found while the file is read and
// once while it is applied, with the scene left as base; then loaded whole. The scene is base
// again afterwards.
void LargeSceneLoads(const Run& run, hostkit::Host& host, const std::string& base, Random& random,
                     Report& report) {
    const LargeScene large = MakeLargeScene(random, run.Count(6, kLargeSceneObjects),
                                            run.Count(512, kLargeSceneProperties));
    const std::string lastLine = std::to_string(large.objects.size() + 1);
    const std::string last = large.objects.back().name;
    // The first fault repeats this name at the end of the same object, as far from its first use
    // as the object allows.
    const std::string first = large.objects.back().properties.front().name;
    // Each fault takes the place of the last property of the last object, a device.
    const struct {
        const char* what;
        std::string property;
        std::string refusal;
    } faults[] = {
        {"a property named twice", ",{\"name\":\"" + first + "\",\"kind\":\"bool\",\"value\":true}",
         "large.zrs:" + lastLine + ": expected each property of the device \"" + last +
             "\" once, found \"" + first + "\" again"},
        {"a property of another kind than the device's",
         ",{\"name\":\"Selected\",\"kind\":\"int\",\"value\":1}",
         "large.zrs:" + lastLine +
             ": expected the kind \"bool\" that \"Selected\" of the device \"" + last +
             "\" has, found \"int\""},
    };
    // The closing of the last object's properties, of that object, of the list of objects and of
    // the file. The large text must end in exactly these 5 bytes for the replacement below to
    // leave it well formed.
    const std::string end = "]}]}\n";
    for (const auto& fault : faults) {
        // A copy for each fault, so that the whole text is still there to load afterwards.
        std::string text = large.text;
        // The last match is the last property, since a property after the first of its object
        // begins with a comma. The replacement brings its own comma and ends just before the
        // closing bytes.
        const std::size_t lastProperty = text.rfind(",{\"name\"");
        text.replace(lastProperty, text.size() - end.size() - lastProperty, fault.property);
        std::string error, after;
        if (hostkit::LoadSceneText(host, text, "large.zrs", &error)) {
            report.Fail("the large scene with " + std::string(fault.what) + " loads");
            // Brings the base back, so that the comparison below does not report the same fault a
            // second time.
            hostkit::LoadSceneText(host, base, "base.json", &error);
        } else if (error != fault.refusal) {
            report.Fail("the large scene with " + std::string(fault.what) + ": refused with " +
                        hostkit::Quoted(error) + ", not " + hostkit::Quoted(fault.refusal));
        }
        // A refusal is judged by saving the scene again: its bytes must equal the save made
        // before. If they differ, the base is loaded so that the next fault starts from it.
        if (!hostkit::SceneText(host, &after, &error) || after != base) {
            report.Fail("the large scene with " + std::string(fault.what) +
                        ": refused, but the scene changed");
            hostkit::LoadSceneText(host, base, "base.json", &error);
        }
    }
    std::string error;
    // Taken around the one whole load and only reported; no limit is set on the growth.
    const double residentBefore = ResidentMiB();
    if (!hostkit::LoadSceneText(host, large.text, "large.zrs", &error)) {
        report.Fail("the large scene is refused: " + error);
        return;
    }
    const double residentAfter = ResidentMiB();
    const std::string difference = LargeSceneDifference(large);
    if (!difference.empty()) {
        report.Fail("the large scene loaded, but " + difference);
    }
    report.Figure("a scene of " + std::to_string(large.objects.size()) + " objects of " +
                  std::to_string(large.objects.front().properties.size()) + " properties (" +
                  std::to_string(large.text.size() >> 10) + " KiB) loaded; resident " +
                  std::to_string(static_cast<int>(residentBefore)) + " MiB before, " +
                  std::to_string(static_cast<int>(residentAfter)) + " MiB after");
    if (!hostkit::LoadSceneText(host, base, "base.json", &error)) {
        report.Fail("the scene no longer loads after the large one: " + error);
    }
}

} // namespace

void SceneFuzz(const Run& run, Report& report) {
    Random random(run.seed);
    auto host = StartHost(64, 64, hostkit::DefaultPluginPath(), report);
    // The host is tested first, because BuildScene needs one.
    if (!host || !BuildScene(*host, report)) {
        return;
    }
    // The host's own save of the scene, from which mutants are made and against which the scene is
    // compared after a refusal.
    std::string base, error;
    if (!hostkit::SceneText(*host, &base, &error)) {
        report.Fail("the scene cannot be saved: " + error);
        return;
    }
    const int mutants = run.Count(150, 10000);
    int refused = 0, loaded = 0;
    for (int mutant = 0; mutant < mutants; ++mutant) {
        // Each mutant starts from the base and not from the mutant before it, so a failure can be
        // told from its own name.
        std::string text = base;
        std::string what;
        // Mostly one mutation, so that some mutants still load.
        for (int n = random.Chance(0.6) ? 1 : 2 + random.Below(2); n > 0; --n) {
            // One mutation in six cases of ten, otherwise two or three, each working on the result
            // of the one before. Their descriptions are joined into the name that failures carry.
            what += (what.empty() ? "" : ", ") + Mutate(text, random);
        }
        const std::string name = "mutant " + std::to_string(mutant) + " (" + what + ")";
        // A message left by an earlier call must not pass for this mutant's refusal.
        error.clear();
        if (!hostkit::LoadSceneText(*host, text, "fuzz.json", &error)) {
            ++refused;
            // A refusal must be a single line within the limit that opens with the file's name and
            // a colon, 10 characters.
            if (!OneLine(error) || error.size() > kLongestRefusal ||
                error.compare(0, 10, "fuzz.json:") != 0) {
                report.Fail(name + ": refused with " + hostkit::Quoted(error));
            }
            std::string after;
            if (!hostkit::SceneText(*host, &after, &error) || after != base) {
                report.Fail(name + ": refused, but the scene changed");
                // Without this, one mutant that changed the scene would make the later ones fail
                // as well.
                hostkit::LoadSceneText(*host, base, "base.json", &error);
            }
            // The scene is the base again here, so there is nothing to save, draw or load back.
            continue;
        }
        ++loaded;
        // The two saves are compared with each other and not with the mutant, whose layout need
        // not be the one the host writes.
        std::string saved, again;
        if (!hostkit::SceneText(*host, &saved, &error)) {
            report.Fail(name + ": loaded, but cannot be saved: " + error);
        } else if (!hostkit::LoadSceneText(*host, saved, "saved.json", &error)) {
            report.Fail(name + ": saved, but its save is refused: " + error);
        } else if (!hostkit::SceneText(*host, &again, &error) || again != saved) {
            report.Fail(name + ": save, load and save give other bytes");
        }
        // Drawn after the round trip, so when all of it succeeded the pass shows the scene as
        // loaded from its own save.
        host->BeginFrame();
        // Taken inside the frame, so that what the host does to begin and end it is not counted
        // against the shaders.
        const testing_support::GlState before = testing_support::CaptureGlState();
        host->DrawShaders();
        const std::string changed =
            testing_support::Differences(before, testing_support::CaptureGlState());
        host->EndFrame();
        if (!changed.empty()) {
            report.Fail(name + ": the pass changed GL state: " + changed);
        }
        // Puts the base back for the next mutant. If that fails the case ends, since the later
        // comparisons would have nothing to stand on.
        if (!hostkit::LoadSceneText(*host, base, "base.json", &error)) {
            report.Fail("the scene no longer loads after " + name + ": " + error);
            return;
        }
    }
    report.Figure(std::to_string(mutants) + " mutants: " + std::to_string(refused) + " refused, " +
                  std::to_string(loaded) + " loaded, drawn and saved again");
    // Runs last and relies on the scene being the base, which both ways through the loop above
    // leave behind.
    LargeSceneLoads(run, *host, base, random, report);
}

} // namespace validator
