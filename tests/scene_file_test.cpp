// Scene files: what saving writes, what loading restores (properties, lists, the shader's own
// marker fields), what loading refuses without touching the scene, and saving that never leaves
// a file half-written.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <hostkit/scene_file.h>

#include "host_program.h"
#include "hud_host.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

// These tests save a scene through hostkit, load the text back, often after altering it, and
// compare both the live objects and the text of a further save. Most use the SceneFiles fixture,
// whose Saved() doubles as a fingerprint of the whole scene: equal text before and after a refused
// load means nothing was changed. Counts of live components and registered handlers complement it
// by showing what a failed load left behind. After a load that succeeds, the shader has to be
// looked up again with Hud(). The last test runs the same round trip through the zrhud-host
// program.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// can be read back as soon as this returns. An existing file is replaced.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

int LineAt(const std::string& text, std::string::size_type at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// Name, frame and shown switch of each marker slot, as the shader's properties hold them.
std::string Markers(FBComponent& hud) {
    std::string markers;
    for (int n = 1; n <= 4; ++n) {
        const std::string slot = std::to_string(n);
        // The separator goes before each slot but the first, giving for example "prop 1/10/true |
        // prop 2/20/true". Tests compare this whole string, so a change in a slot that should have
        // been left alone fails as well.
        markers += (n > 1 ? " | " : "") + Get(hud, "Marker " + slot + " Name") + "/" +
                   Get(hud, "Marker " + slot + " Frame") + "/" + Get(hud, "Show Marker " + slot);
    }
    return markers;
}

// Null is reported here with the property's name, as a non-fatal failure because the function
// returns a value. Callers use the result at once, so the name must be new to the owner and the
// type one that can be created.
FBProperty* AddProperty(FBComponent& owner, const char* name, FBPropertyType type,
                        bool animatable = false) {
    FBProperty* property = owner.PropertyCreate(name, type, "", animatable, true);
    EXPECT_NE(property, nullptr) << name;
    return property;
}

// A timecode property takes its data as three doubles in this order: seconds, frame, frame-rate
// code. The seconds carry hours and minutes too: 37230 is 10 * 3600 + 20 * 60 + 30, so 10:20:30.
void SetTimecodeRaw(FBProperty& property, double seconds, double frame, double rate) {
    double raw[3] = {seconds, frame, rate};
    property.SetData(raw);
}

// The counterpart of SetTimecodeRaw, in the same order. Reading the three doubles directly lets a
// test check a fractional frame such as 23.5 exactly, without going through text.
std::vector<double> TimecodeRaw(FBProperty& property) {
    double raw[3] = {0.0, 0.0, 0.0};
    property.GetData(raw, sizeof(raw));
    return {raw[0], raw[1], raw[2]};
}

// Registered as a shader's creator, this makes a load fail at the point where objects are being
// made, after the file itself has been accepted.
HIObject FailingCreator(HIObject, const char*, void*) {
    return nullptr;
}

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        host = StartHost(64, 64);
        hud = CreateHud(*host);
        ASSERT_TRUE(dir.isValid());
    }

    // A scene that cannot be saved is reported but does not stop the test. What comes back is then
    // whatever SceneText left in `text`, so a comparison that follows usually fails too.
    std::string Saved() {
        std::string text, error;
        EXPECT_TRUE(hostkit::SceneText(*host, &text, &error)) << error;
        return text;
    }

    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    FBShader* Hud() const { return static_cast<FBShader*>(host->FindShader()); }

    // The device is handed to the scene's list and is not deleted by the test. Adding it there
    // also makes it something that can be named in a source property.
    FBDevice* AddDevice(const char* name) {
        FBDevice* device = new FBDevice(name);
        fbhost::Scene().Devices.Add(device);
        return device;
    }

    // A scene with something of every part a file holds: a camera property of the user's, a
    // device with a timecode bound as the character timecode, a marker, a custom slate.
    void BuildScene() {
        FBProperty* gate = AddProperty(*host->Camera(), "ShowCrosshair", kFBPT_bool);
        bool shown = false;
        gate->SetData(&shown);
        // The device has to be in the scene before the next line names it: the text "Reader" is
        // resolved to an object when the property is set. The value is 10:20:30, frame 5, with
        // rate code 5.
        SetTimecodeRaw(*AddProperty(*AddDevice("Reader"), "master", kFBPT_TimeCode), 37230, 5, 5);
        Set(*hud, "Character Timecode Source", "Reader");
        Set(*hud, "Marker 1 Name", "ACTION");
        Set(*hud, "Marker 1 Frame", "60");
        Set(*hud, "Show Marker 1", "true");
    }

    std::unique_ptr<hostkit::Host> host;
    FBShader* hud = nullptr;
    QTemporaryDir dir;
};

TEST_F(SceneFiles, MarkersComeBackExactlyThroughTheShadersFields) {
    // The names try what JSON text has to escape or encode: nothing at all, quotes and a
    // backslash, a line break and a tab, and characters of two, three and four UTF-8 bytes. The
    // frames include both ends of int, which a detour through a narrower number type would damage.
    const struct {
        std::string name;
        int frame;
        bool shown;
    } markers[4] = {
        {"", -120, true},
        {"say \"cut\" \\ now", 0, false},
        {"line one\nline two\tend", INT_MAX, true},
        {"Überfall — 出発 😀", INT_MIN, false},
    };
    std::string expected;
    for (int i = 0; i < 4; ++i) {
        const std::string slot = std::to_string(i + 1);
        Set(*hud, "Marker " + slot + " Name", markers[i].name);
        Set(*hud, "Marker " + slot + " Frame", std::to_string(markers[i].frame));
        Set(*hud, "Show Marker " + slot, markers[i].shown ? "true" : "false");
    }
    // The expectation is read from the properties before saving, so both loads below are measured
    // against what the shader really held.
    expected = Markers(*hud);
    const std::string path = Path("markers.zrs");
    std::string error;
    ASSERT_TRUE(hostkit::SaveScene(*host, path, &error)) << error;
    const std::string text = ReadFile(path);

    // The shader wrote one field a slot, in slot order: the name, the frame, 1 or 0.
    const QJsonArray objects = QJsonDocument::fromJson(QByteArray::fromStdString(text))
                                   .object()
                                   .value("objects")
                                   .toArray();
    // The two objects are the host's camera and the HUD shader, in that order, so index 1 is the
    // shader.
    ASSERT_EQ(objects.size(), 2);
    const QJsonArray fields = objects.at(1).toObject().value("fields").toArray();
    ASSERT_EQ(fields.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject field = fields.at(i).toObject();
        // Field names count from 0 while the properties count from 1: HUD_Marker_00 holds what
        // "Marker 1 Name", "Marker 1 Frame" and "Show Marker 1" hold.
        EXPECT_EQ(field.value("name").toString().toStdString(), "HUD_Marker_0" + std::to_string(i));
        const QJsonArray values = field.value("values").toArray();
        ASSERT_EQ(values.size(), 3);
        EXPECT_EQ(values.at(0).toString().toStdString(), markers[i].name);
        // A double represents each 32-bit integer exactly, so INT_MAX and INT_MIN can be compared
        // this way without tolerance.
        EXPECT_EQ(values.at(1).toDouble(), markers[i].frame);
        EXPECT_EQ(values.at(2).toDouble(), markers[i].shown ? 1 : 0);
    }

    // Without the marker properties the fields alone bring the markers back.
    std::string fieldsOnly;
    std::string::size_type start = 0;
    while (start < text.size()) {
        // The saver puts each property on a line of its own, so dropping lines drops whole
        // properties. The last line must end in a break too: without one, find returns npos, npos
        // + 1 wraps to 0 and the loop would start over.
        const std::string::size_type end = text.find('\n', start) + 1;
        const std::string line = text.substr(start, end - start);
        if (line.find("{\"name\": \"Marker ") == std::string::npos &&
            line.find("{\"name\": \"Show Marker ") == std::string::npos) {
            fieldsOnly += line;
        }
        start = end;
    }
    // Four slots of three properties make 12 lines. This guards the filter: if the saver's layout
    // changed and nothing was removed, the second load would no longer show that fields work
    // alone.
    ASSERT_EQ(std::count(fieldsOnly.begin(), fieldsOnly.end(), '\n') + 12,
              std::count(text.begin(), text.end(), '\n'));

    for (const std::string& file : {text, fieldsOnly}) {
        // Two slots are altered before each load, so a load that did nothing could not pass. The
        // second round alters the shader the first round loaded, hence Hud() and not `hud`.
        Set(*Hud(), "Marker 1 Name", "changed");
        Set(*Hud(), "Marker 3 Frame", "7");
        ASSERT_TRUE(hostkit::LoadSceneText(*host, file, "markers.zrs", &error)) << error;
        EXPECT_EQ(Markers(*Hud()), expected);
    }
}

// A file with one HUD shader whose marker properties say "prop N", 10 N, shown, and whose fields
// are as given (no "fields" member for null).
std::string MarkerScene(const char* fields) {
    std::string properties;
    for (int n = 1; n <= 4; ++n) {
        const std::string slot = std::to_string(n);
        // The frame is the slot's digit followed by a literal 0, so slot 3 gets 30. Distinct
        // values per slot let the tests tell a value that came from a property from one that came
        // from a field, and reveal a slot mix-up.
        properties +=
            std::string(n > 1 ? ", " : "") + "{\"name\": \"Marker " + slot +
            " Name\", \"kind\": \"text\", \"value\": \"prop " + slot + "\"}, {\"name\": \"Marker " +
            slot + " Frame\", \"kind\": \"int\", \"value\": " + slot +
            "0}, {\"name\": \"Show Marker " + slot + "\", \"kind\": \"bool\", \"value\": true}";
    }
    return std::string("{\"format\": \"zrhud-scene\", \"version\": 1, \"transport\": ") +
           "{\"frame\": 0, \"start\": 0, \"stop\": 300}, \"currentCamera\": null, \"objects\": " +
           "[{\"kind\": \"shader\", \"name\": \"HUD\", \"entry\": \"Zorvane HUD Shader\", " +
           "\"properties\": [" + properties + "]" +
           (fields ? std::string(", \"fields\": ") + fields : std::string()) + "}]}";
}

TEST_F(SceneFiles, FieldsHaveTheLastWordAndOnlyForTheSlotsTheyName) {
    const std::string asProperties = "prop 1/10/true | prop 2/20/true | prop 3/30/true | "
                                     "prop 4/40/true";
    // HUD_Marker_02 is the third slot, so its case changes the third entry and leaves the others
    // with their property values. A nonzero number in the last place means shown, as 5 does. A
    // value that is absent or of the wrong type does not fall back to the property: the name
    // becomes empty, the frame 0 and the switch false.
    const struct {
        const char* what;
        const char* fields;
        std::string markers;
    } cases[] = {
        {"no fields member", nullptr, asProperties},
        {"no fields", "[]", asProperties},
        {"only slot 2, shown 5", R"([{"name": "HUD_Marker_02", "values": ["field", -5, 5]}])",
         "prop 1/10/true | prop 2/20/true | field/-5/true | prop 4/40/true"},
        {"only slot 2, hidden", R"([{"name": "HUD_Marker_02", "values": ["", 1, 0]}])",
         "prop 1/10/true | prop 2/20/true | /1/false | prop 4/40/true"},
        {"a number where the name is", R"([{"name": "HUD_Marker_01", "values": [7, 8, 1]}])",
         "prop 1/10/true | /8/true | prop 3/30/true | prop 4/40/true"},
        {"a field without values", R"([{"name": "HUD_Marker_03", "values": []}])",
         "prop 1/10/true | prop 2/20/true | prop 3/30/true | /0/false"},
        {"fields of no slot",
         R"([{"name": "HUD_Marker_04", "values": ["x", 1, 1]}, {"name": "Other", "values": [1]}])",
         asProperties},
        {"a slot written twice: the first counts",
         R"([{"name": "HUD_Marker_00", "values": ["first", 1, 1]},
             {"name": "HUD_Marker_00", "values": ["second", 2, 0]}])",
         "first/1/true | prop 2/20/true | prop 3/30/true | prop 4/40/true"},
    };
    // The cases share one host, so each load also has to clear what the one before brought in.
    // After slot 3 was loaded as "field/-5/true", the next case expects "/1/false" there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ASSERT_TRUE(hostkit::LoadSceneText(*host, MarkerScene(c.fields), "markers.zrs", &error))
            << error;
        ASSERT_NE(Hud(), nullptr);
        EXPECT_EQ(Markers(*Hud()), c.markers);
    }
}

// The shader's fields that are not the markers'.
QJsonArray BloopFields(const std::string& text) {
    const QJsonArray objects = QJsonDocument::fromJson(QByteArray::fromStdString(text))
                                   .object()
                                   .value("objects")
                                   .toArray();
    QJsonArray bloops;
    for (const QJsonValue& object : objects) {
        for (const QJsonValue& field : object.toObject().value("fields").toArray()) {
            if (!field.toObject().value("name").toString().startsWith("HUD_Marker_")) {
                bloops.append(field);
            }
        }
    }
    return bloops;
}

TEST_F(SceneFiles, EachRecordingsBloopStartIsKeptInTheFileAndComesBack) {
    // Three recordings at 30 frames a second, the second before the scene's zero; each is
    // recorded where its flash began, not where it went on after a pause in playback.
    const struct {
        int frame;
        const char* timecode;
    } starts[] = {{137, "00:00:04:17"}, {-45, "00:00:-1:-15"}, {108000, "01:00:00:00"}};
    EXPECT_EQ(Get(*hud, "Last Bloop Frame"), "0");
    EXPECT_EQ(Get(*hud, "Last Bloop Timecode"), "") << "none before the first flash";
    for (const auto& start : starts) {
        host->SetFrame(start.frame);
        host->SetRecording(true);
        host->SetPlaying(true);
        host->DrawPass();
        host->SetFrame(start.frame + 5);
        host->SetPlaying(false);
        host->DrawPass();
        host->SetPlaying(true);
        host->DrawPass();
        EXPECT_EQ(Get(*hud, "Last Bloop Frame"), std::to_string(start.frame));
        EXPECT_EQ(Get(*hud, "Last Bloop Timecode"), start.timecode);
        host->SetRecording(false);
        host->DrawPass();
    }

    const std::string path = Path("bloops.zrs");
    std::string error;
    ASSERT_TRUE(hostkit::SaveScene(*host, path, &error)) << error;
    const std::string text = ReadFile(path);
    const QJsonArray fields = BloopFields(text);
    ASSERT_EQ(fields.size(), 3) << "one field a recording, oldest first";
    const int values[3][5] = {{137, 0, 0, 4, 17}, {-45, 0, 0, -1, -15}, {108000, 1, 0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject field = fields.at(i).toObject();
        EXPECT_EQ(field.value("name").toString().toStdString(), "HUD_Bloop_0" + std::to_string(i));
        const QJsonArray written = field.value("values").toArray();
        ASSERT_EQ(written.size(), 5);
        for (int v = 0; v < 5; ++v) {
            EXPECT_EQ(written.at(v).toDouble(), values[i][v]) << "record " << i << " value " << v;
        }
    }
    EXPECT_EQ(text.find("Last Bloop"), std::string::npos) << "worked out, not kept";

    ASSERT_TRUE(hostkit::LoadScene(*host, path, &error)) << error;
    ASSERT_NE(Hud(), hud) << "a new shader read them";
    EXPECT_EQ(Get(*Hud(), "Last Bloop Frame"), "108000");
    EXPECT_EQ(Get(*Hud(), "Last Bloop Timecode"), "01:00:00:00");
    EXPECT_EQ(Saved(), text) << "all three came back, in their order";
}

TEST_F(SceneFiles, TheBloopRecordsKeepTheLatestSixteen) {
    for (int recording = 1; recording <= 17; ++recording) {
        host->SetFrame(recording);
        host->SetRecording(true);
        host->SetPlaying(true);
        host->DrawPass();
        host->SetRecording(false);
        host->DrawPass();
    }
    const QJsonArray fields = BloopFields(Saved());
    ASSERT_EQ(fields.size(), 16);
    EXPECT_EQ(fields.at(0).toObject().value("values").toArray().at(0).toDouble(), 2)
        << "the first recording's went to make room";
    EXPECT_EQ(fields.at(15).toObject().value("name").toString(), "HUD_Bloop_15");
    EXPECT_EQ(Get(*hud, "Last Bloop Frame"), "17");
}

TEST_F(SceneFiles, AFileFromBeforeTheAddedPropertiesAndBloopRecordsLoadsWithTheirDefaults) {
    // Markers, and nothing of what came after them.
    const std::string older = MarkerScene(R"([{"name": "HUD_Marker_00", "values": ["A", 1, 1]}])");
    std::string error;
    ASSERT_TRUE(hostkit::LoadSceneText(*host, older, "older.zrs", &error)) << error;
    ASSERT_NE(Hud(), nullptr);
    EXPECT_EQ(Get(*Hud(), "Marker 1 Name"), "A");
    for (const auto& expected :
         std::vector<std::pair<std::string, std::string>>{{"HUD Scale", "1"},
                                                          {"Keep On Screen", "false"},
                                                          {"Timecode Tolerance", "-1"},
                                                          {"Drift Color", "1,0.75,0,1"},
                                                          {"Last Bloop Frame", "0"},
                                                          {"Last Bloop Timecode", ""}}) {
        EXPECT_EQ(Get(*Hud(), expected.first), expected.second) << expected.first;
    }
    EXPECT_EQ(BloopFields(Saved()).size(), 0) << "and it saves none";
}

TEST_F(SceneFiles, PropertiesOfEveryKindAndTheTimecodeBindingSurvive) {
    FBCamera* camera = host->Camera();
    FBCamera* witness = new FBCamera("Witness");
    fbhost::SceneModels().Add(witness);
    fbhost::SceneCameras().Add(witness);
    fbhost::Renderer().CurrentCamera = witness;
    FBDevice* reader = AddDevice("Reader");
    FBDevice* slateBox = AddDevice("Slate Box");
    SetTimecodeRaw(*AddProperty(*reader, "master", kFBPT_TimeCode), 37230, 5, 5);
    const char* fieldNames[] = {"TCHour", "TCMinute", "TCSecond", "TCFrame"};
    for (int i = 0; i < 4; ++i) {
        int value = 10 + i;
        AddProperty(*slateBox, fieldNames[i], kFBPT_int)->SetData(&value);
    }
    // One property of the user's of each kind on the camera; the enum is the camera's own.
    bool flag = true;
    AddProperty(*camera, "ShowCrosshair", kFBPT_bool)->SetData(&flag);
    int take = -7;
    AddProperty(*camera, "Take", kFBPT_int)->SetData(&take);
    double lens = 0.1 + 0.2;
    AddProperty(*camera, "Lens", kFBPT_double, true)->SetData(&lens);
    const char* note = "a \"note\"\\\n\t€ 😀";
    AddProperty(*camera, "Note", kFBPT_charptr)->SetData(&note);
    SetTimecodeRaw(*AddProperty(*camera, "Start TC", kFBPT_TimeCode, true), 3600, 23.5, 3);
    FBColorAndAlpha tint(0.1, 1.0 / 3.0, 1e-300, 0.5);
    AddProperty(*camera, "Tint", kFBPT_ColorRGBA)->SetData(&tint);
    FBPropertyBasicList* watch =
        static_cast<FBPropertyBasicList*>(AddProperty(*camera, "Watch", kFBPT_object));
    watch->Add(slateBox);
    watch->Add(witness);
    Set(*camera, "ApertureMode", "3");
    Set(*hud, "Character Timecode Source", "Reader");
    Set(*hud, "Camera Timecode Source", "Slate Box");
    Set(*hud, "Aspect", "1.85");
    Set(*hud, "Font Color", "0.5,0.25,1,0.125");
    Set(*hud, "Slate", "A\\B \"q\"\n€");
    Set(*hud, "In Frame", "-12");
    Set(*hud, "Saving", "true");
    host->SetRange(-20, 480);
    host->SetFrame(137);

    const std::string first = Path("first.zrs"), second = Path("second.zrs");
    std::string error;
    ASSERT_TRUE(hostkit::SaveScene(*host, first, &error)) << error;
    ASSERT_TRUE(hostkit::SaveScene(*host, second, &error)) << error;
    const std::string text = ReadFile(first);
    EXPECT_EQ(ReadFile(second), text) << "the same scene saves to the same bytes";

    // A host of its own: all that comes back comes from the file.
    host.reset();
    host = StartHost(64, 64);
    ASSERT_TRUE(hostkit::LoadScene(*host, first, &error)) << error;
    EXPECT_EQ(Saved(), text) << "every property of every object is back as it was";

    ASSERT_EQ(fbhost::SceneCameras().GetCount(), 2);
    camera = fbhost::SceneCameras().GetAt(0);
    witness = fbhost::SceneCameras().GetAt(1);
    reader = static_cast<FBDevice*>(fbhost::FindSceneObject("Reader"));
    slateBox = static_cast<FBDevice*>(fbhost::FindSceneObject("Slate Box"));
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(slateBox, nullptr);
    EXPECT_EQ(fbhost::Renderer().CurrentCamera, witness);
    EXPECT_EQ(host->Camera(), witness);
    EXPECT_EQ(fbhost::SceneModels().GetAt(0), camera)
        << "cameras stay ahead of the host's own model";
    EXPECT_EQ(Get(*camera, "ShowCrosshair"), "true");
    EXPECT_EQ(camera->PropertyList.Find("ShowCrosshair")->GetPropertyType(), kFBPT_bool);
    EXPECT_EQ(Get(*camera, "Take"), "-7");
    double lensBack = 0.0;
    camera->PropertyList.Find("Lens")->GetData(&lensBack, sizeof(lensBack));
    EXPECT_EQ(lensBack, lens);
    EXPECT_TRUE(fbhost::IsAnimatable(*camera->PropertyList.Find("Lens")));
    EXPECT_FALSE(fbhost::IsAnimatable(*camera->PropertyList.Find("Take")));
    EXPECT_EQ(Get(*camera, "Note"), note);
    EXPECT_EQ(TimecodeRaw(*camera->PropertyList.Find("Start TC")),
              (std::vector<double>{3600, 23.5, 3}));
    FBColorAndAlpha tintBack;
    camera->PropertyList.Find("Tint")->GetData(&tintBack, sizeof(tintBack));
    EXPECT_EQ(tintBack, tint);
    watch = static_cast<FBPropertyBasicList*>(camera->PropertyList.Find("Watch"));
    ASSERT_EQ(watch->GetCount(), 2);
    EXPECT_EQ(watch->GetAt(0), slateBox);
    EXPECT_EQ(watch->GetAt(1), witness);
    EXPECT_EQ(Get(*camera, "ApertureMode"), "3");
    EXPECT_EQ(Get(*slateBox, "TCFrame"), "13");

    FBShader* loaded = Hud();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(fbhost::SceneShaders().GetCount(), 1);
    EXPECT_EQ(fbhost::ShadersOf(*host->HudModel()).GetAt(0), loaded) << "the HUD model carries it";
    EXPECT_EQ(Get(*loaded, "Aspect"), "1.85");
    EXPECT_EQ(Get(*loaded, "Font Color"), "0.5,0.25,1,0.125");
    EXPECT_EQ(Get(*loaded, "Slate"), "A\\B \"q\"\n€");
    EXPECT_EQ(Get(*loaded, "In Frame"), "-12");
    EXPECT_EQ(Get(*loaded, "Character Timecode Source"), "Reader");
    EXPECT_EQ(static_cast<FBTime>(FBSystem().LocalTime).GetFrame(), 137);
    EXPECT_EQ(fbhost::TransportState().loopStart.GetFrame(), -20);
    EXPECT_EQ(fbhost::TransportState().loopStop.GetFrame(), 480);

    // Filling the lists bound both timecode groups to the loaded objects, as any change does.
    ASSERT_EQ(Property(*loaded, "Character Timecode").GetSrcCount(), 1);
    EXPECT_EQ(fbhost::SourceAt(Property(*loaded, "Character Timecode"), 0),
              reader->PropertyList.Find("master"));
    ASSERT_EQ(Property(*loaded, "Camera Hour").GetSrcCount(), 1);
    EXPECT_EQ(fbhost::SourceAt(Property(*loaded, "Camera Hour"), 0),
              slateBox->PropertyList.Find("TCHour"));
    SetTimecodeRaw(*reader->PropertyList.Find("master"), 7200 + 60 + 2, 9, 5);
    host->DrawPass();
    EXPECT_EQ(Get(*loaded, "Character Hour") + ":" + Get(*loaded, "Character Minute") + ":" +
                  Get(*loaded, "Character Second") + ":" + Get(*loaded, "Character Frame"),
              "2:1:2:9");
    EXPECT_EQ(Get(*loaded, "Camera Timecode"), "10:11:12:13");
}

TEST_F(SceneFiles, ModelsComeBackWithTheirFieldsAndBindingAndReplaceTheScenesOnLoad) {
    // A character with the four timecode fields, as the window adds one, bound as the camera
    // timecode.
    FBModel* character = new FBModel("Character");
    fbhost::SceneModels().Add(character);
    const char* fieldNames[] = {"TCHour", "TCMinute", "TCSecond", "TCFrame"};
    for (int i = 0; i < 4; ++i) {
        int value = 10 + i;
        AddProperty(*character, fieldNames[i], kFBPT_int)->SetData(&value);
    }
    Set(*hud, "Camera Timecode Source", "Character");
    const std::string path = Path("character.zrs");
    std::string error;
    ASSERT_TRUE(hostkit::SaveScene(*host, path, &error)) << error;
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("\"kind\": \"model\",\n            \"name\": \"Character\""),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("\"name\": \"HUD\""), std::string::npos) << "the host's own model";

    host.reset();
    host = StartHost(64, 64);
    // A model the scene had before the load goes, as the file's scene replaces the scene.
    FBModel* before = new FBModel("Before");
    fbhost::SceneModels().Add(before);
    ASSERT_TRUE(hostkit::LoadScene(*host, path, &error)) << error;
    EXPECT_EQ(Saved(), text);
    ASSERT_EQ(fbhost::SceneModels().GetCount(), 3);
    EXPECT_EQ(fbhost::SceneModels().GetAt(0), host->Camera());
    EXPECT_EQ(fbhost::SceneModels().GetAt(1), host->HudModel());
    character = fbhost::SceneModels().GetAt(2);
    EXPECT_EQ(fbhost::FindSceneObject("Before"), nullptr);
    EXPECT_EQ(Get(*character, "Name"), "Character");
    EXPECT_EQ(Get(*character, "TCFrame"), "13");
    FBShader* loaded = Hud();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(Property(*loaded, "Camera Frame").GetSrcCount(), 1);
    EXPECT_EQ(fbhost::SourceAt(Property(*loaded, "Camera Frame"), 0),
              character->PropertyList.Find("TCFrame"));
    host->DrawPass();
    EXPECT_EQ(Get(*loaded, "Camera Timecode"), "10:11:12:13");

    // A file without models, as every file was before models were saved, loads as it did: its
    // own objects, and the host's model alone.
    const std::string older = Path("older.zrs");
    Set(*loaded, "Camera Timecode Source", "");
    ASSERT_TRUE(hostkit::SaveScene(*host, older, &error)) << error;
    std::string oldText = ReadFile(older);
    const std::string::size_type block = oldText.find("        {\n            \"kind\": \"model\"");
    ASSERT_NE(block, std::string::npos);
    const std::string::size_type end = oldText.find("        },\n", block);
    oldText.erase(block, end + 11 - block);
    ASSERT_TRUE(hostkit::LoadSceneText(*host, oldText, "older.zrs", &error)) << error;
    EXPECT_EQ(Saved(), oldText);
    EXPECT_EQ(fbhost::SceneModels().GetCount(), 2);
}

TEST_F(SceneFiles, MalformedFilesAreRefusedWithTheirLineAndChangeNothing) {
    BuildScene();
    const std::string base = Saved();
    const std::string aspect =
        R"({"name": "Aspect", "kind": "number", "animatable": true, "value": 2.35})";
    const std::string inFrame =
        R"({"name": "In Frame", "kind": "int", "animatable": true, "value": 0})";
    const std::string slate = R"({"name": "Slate", "kind": "text", "value": "999A1"})";
    const std::string sources =
        R"({"name": "Character Timecode Source", "kind": "objects", "value": ["Reader"]})";
    const std::string marker = R"({"name": "HUD_Marker_00", "values": ["ACTION", 60, 1]})";
    const std::string shaders = R"({"name": "Shaders", "kind": "objects", "value": []})";
    const std::string device =
        "{\n            \"kind\": \"device\",\n            \"name\": \"Reader\",";
    const std::string master =
        R"({"name": "master", "kind": "timecode", "value": {"frame": 5, "rate": 5, "seconds": 37230}})";
    std::string manyValues = "[";
    for (int i = 0; i < 1025; ++i) {
        manyValues += std::to_string(i) + ", ";
    }
    manyValues += "0]";
    std::string longSlate =
        R"({"name": "Slate", "kind": "text", "value": ")" + std::string((1 << 20) + 1, 'x') + "\"}";

    // Each case turns the first `from` of the saved file into `to`; the message must give the
    // line of `at` (of `to` when at is empty), the one nearest after the change or else before
    // it, and say what it expected.
    const struct {
        const char* what;
        std::string from, to, at, expected;
    } cases[] = {
        {"a missing colon", aspect, R"({"name" "Aspect", "kind": "number", "value": 2.35})", "",
         "expected : after a member's name"},
        {"a missing comma", aspect, R"({"name": "Aspect" "kind": "number", "value": 2.35})", "",
         "expected , or } after a member of an object"},
        {"a bracket for a brace", aspect, R"({"name": "Aspect", "kind": "number", "value": 2.35])",
         "", "expected , or } after a member of an object"},
        {"text for a number", aspect, R"({"name": "Aspect", "kind": "number", "value": "wide"})",
         "", "expected a number for \"Aspect\""},
        {"an integer beyond 32 bits", inFrame,
         R"({"name": "In Frame", "kind": "int", "value": 2147483648})", "",
         "expected a whole number from -2147483648 to 2147483647"},
        {"a fraction for an integer", inFrame,
         R"({"name": "In Frame", "kind": "int", "value": 1.5})", "", "found the number 1.5"},
        {"1 for a boolean",
         R"("name": "Show Labels", "kind": "bool", "animatable": true, "value": true)",
         R"("name": "Show Labels", "kind": "bool", "value": 1)", "", "expected true or false"},
        {"an unknown object kind", "\"kind\": \"device\"", "\"kind\": \"light\"", "",
         "expected the kind \"camera\", \"device\", \"model\" or \"shader\", found \"light\""},
        {"an unknown property kind", aspect, R"({"name": "Aspect", "kind": "vector", "value": 2})",
         "", "expected one of the kinds"},
        {"an unknown member", aspect,
         R"({"name": "Aspect", "kind": "number", "unit": 1, "value": 2})", "", "found \"unit\""},
        {"a member named twice", aspect,
         R"({"name": "Aspect", "name": "Aspect", "kind": "number", "value": 2})", "",
         "found \"name\" again"},
        {"an object without its name", device, "{\n            \"kind\": \"device\",", "",
         "expected a member \"name\" in an object of the scene"},
        {"a shader without its entry", "            \"entry\": \"Zorvane HUD Shader\",\n", "",
         "{\n            \"kind\": \"shader\"", "expected a member \"entry\""},
        {"an entry no creator is registered under", "\"entry\": \"Zorvane HUD Shader\"",
         "\"entry\": \"Other Shader\"", "", "expected the entry name of a registered shader"},
        {"fields in a device", device, device + "\n            \"fields\": [],", "\"fields\": []",
         "only shaders have one"},
        {"a list naming no object of the file", sources,
         R"({"name": "Character Timecode Source", "kind": "objects", "value": ["Nobody"]})", "",
         "found \"Nobody\""},
        {"a list naming an object twice", sources,
         R"({"name": "Character Timecode Source", "kind": "objects", "value": ["Reader", "Reader"]})",
         "", "found \"Reader\" again"},
        {"a device in a camera's shader list", shaders,
         R"({"name": "Shaders", "kind": "objects", "value": ["Reader"]})", "",
         "expected a shader in \"Shaders\""},
        {"a current camera that is a device", "\"currentCamera\": \"Camera\"",
         "\"currentCamera\": \"Reader\"", "", "expected null or the name of a camera"},
        {"two objects of one name", "\"name\": \"Reader\",", "\"name\": \"Camera\",", "",
         "expected each object's name once"},
        {"the name as a property", slate, R"({"name": "Name", "kind": "text", "value": "x"})", "",
         "expected a property other than \"Name\""},
        {"a kind other than the shader's property", aspect,
         R"({"name": "Aspect", "kind": "text", "value": "wide"})", "",
         "expected the kind \"number\" that \"Aspect\" of the shader"},
        {"a property kind that cannot be made", shaders,
         R"({"name": "Mode", "kind": "enum", "value": 1}, )" + shaders, "",
         "no new \"enum\" property can be made"},
        {"a timecode rate past the codes", master,
         R"({"name": "master", "kind": "timecode", "value": {"frame": 5, "rate": 12, "seconds": 1}})",
         "", "expected a frame-rate code from 0 to 8"},
        {"a timecode missing its frame", master,
         R"({"name": "master", "kind": "timecode", "value": {"rate": 5, "seconds": 1}})", "",
         "expected a member \"frame\""},
        {"a colour of five numbers",
         R"("kind": "color", "animatable": true, "value": [1, 1, 1, 1])",
         R"("kind": "color", "value": [1, 1, 1, 1, 1])", "", "expected at most 4 entries"},
        {"a field of too many values", marker,
         R"({"name": "HUD_Marker_00", "values": )" + manyValues + "}", "",
         "expected at most 1024 entries"},
        {"a field value that is neither", marker,
         R"({"name": "HUD_Marker_00", "values": ["ACTION", true, 1]})", "",
         "expected a text or a whole number"},
        {"a text past its bound", slate, longSlate, "", "expected at most 1048576 bytes"},
        {"an empty name", "\"name\": \"Reader\",", "\"name\": \"\",", "",
         "expected a name that is not empty"},
        {"a text holding \\u0000", slate,
         R"({"name": "Slate", "kind": "text", "value": "a\u0000b"})", "",
         "expected a text without \\u0000"},
        {"half a surrogate pair", slate, R"({"name": "Slate", "kind": "text", "value": "\ud800"})",
         "", "expected whole characters"},
        {"a line break written raw in a text", slate,
         "{\"name\": \"Slate\", \"kind\": \"text\", \"value\": \"999\nA1\"}",
         "{\"name\": \"Slate\"", "expected control characters in a text written as escapes"},
        {"bytes that are not UTF-8", "\"ACTION\"", "\"AC\xff\"", "", "expected UTF-8 text"},
        // Escapes JSON does not have: Qt would drop the backslash, so "C:\Users" read "C:Users".
        {"a backslash before a letter", slate,
         R"({"name": "Slate", "kind": "text", "value": "C:\Users"})", "",
         R"(expected an escape such as \n, \" or \u00e9, found \U (a backslash is written \\))"},
        {"a hexadecimal escape", slate, R"({"name": "Slate", "kind": "text", "value": "\x41"})", "",
         R"(found \x)"},
        {"a vertical tab escape", marker, R"({"name": "HUD_Marker_00", "values": ["\v", 60, 1]})",
         "", R"(found \v)"},
        {"an escape in a member's name", aspect,
         R"({"na\me": "Aspect", "kind": "number", "value": 2.35})", "", R"(found \m)"},
        {"a number too large for a double", aspect,
         R"({"name": "Aspect", "kind": "number", "value": -1E+400})", "",
         "expected a number a double holds, found one too large for it"},
        {"a whole number too large for a double", aspect,
         R"({"name": "Aspect", "kind": "number", "value": 1)" + std::string(400, '0') + "}", "",
         "expected a number a double holds, found one too large for it"},
        {"another format", "\"format\": \"zrhud-scene\"", "\"format\": \"fbx\"", "",
         "expected the format \"zrhud-scene\""},
        {"a later version", "\"version\": 1", "\"version\": 2", "", "expected version 1"},
        {"no transport", "    \"transport\": {\"frame\": 0, \"start\": 0, \"stop\": 300},\n", "",
         "{\n    \"format\"", "expected a member \"transport\" in the scene"},
        {"a list for the scene", base, "[]", "", "expected an object for the scene"},
        {"an empty file", base, "", "", "expected a value"},
    };

    const std::string before = Saved();
    const long components = fbhost::LiveComponentAllocations();
    const int notifyHandlers = fbhost::ConnectionNotifyHandlerCount(nullptr);
    const int pipelineHandlers = fbhost::RenderingPipelineHandlerCount(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string::size_type from = base.find(c.from);
        ASSERT_NE(from, std::string::npos) << "the saved file has no " << c.from;
        const std::string text = base.substr(0, from) + c.to + base.substr(from + c.from.size());
        const std::string at = c.at.empty() ? c.to : c.at;
        std::string::size_type where = text.find(at, from);
        if (where == std::string::npos) {
            where = text.rfind(at, from);
        }
        ASSERT_NE(where, std::string::npos);
        std::string error;
        EXPECT_FALSE(hostkit::LoadSceneText(*host, text, "bad.zrs", &error));
        EXPECT_EQ(error.rfind("bad.zrs:" + std::to_string(LineAt(text, where)) + ": expected", 0),
                  0u)
            << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Nothing made for the load outlives it, and the scene is the one it was.
        EXPECT_EQ(host->FindShader(), hud);
        EXPECT_EQ(fbhost::LiveComponentAllocations(), components);
        EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(nullptr), notifyHandlers);
        EXPECT_EQ(fbhost::RenderingPipelineHandlerCount(nullptr), pipelineHandlers);
        EXPECT_EQ(Saved(), before);
    }

    // A file past the size bound is refused before it is parsed.
    std::string error;
    EXPECT_FALSE(
        hostkit::LoadSceneText(*host, base + std::string(32 << 20, ' '), "big.zrs", &error));
    EXPECT_EQ(error.rfind("big.zrs:1: expected a scene file of at most 33554432 bytes", 0), 0u)
        << error;
    EXPECT_FALSE(hostkit::LoadScene(*host, Path("missing.zrs"), &error));
    EXPECT_EQ(error, "cannot read \"" + Path("missing.zrs") + "\": " + std::strerror(ENOENT));
    EXPECT_EQ(Saved(), before);
}

TEST_F(SceneFiles, NumbersTooSmallForADoubleLoadAsZero) {
    BuildScene();
    const std::string base = Saved();
    // The smallest positive double is about 4.9e-324, so 1e-400 can only become 0, while 1e-310
    // still fits and has to keep its value. A negative number that vanishes reads "0", without a
    // sign. The long case writes 400 zeros and a 7 after the point: it has no exponent, so looking
    // for one would not recognise it as tiny.
    const struct {
        std::string from, to;
        const char* property;
        std::string value;
    } cases[] = {
        {R"("name": "Value 1", "kind": "number", "animatable": true, "value": 0)",
         R"("name": "Value 1", "kind": "number", "value": 1e-400)", "Value 1", "0"},
        {R"("name": "Value 1", "kind": "number", "animatable": true, "value": 0)",
         R"("name": "Value 1", "kind": "number", "value": -2.5E-999)", "Value 1", "0"},
        {R"("name": "Value 1", "kind": "number", "animatable": true, "value": 0)",
         R"("name": "Value 1", "kind": "number", "value": 1e-310)", "Value 1", "1e-310"},
        {R"("kind": "color", "animatable": true, "value": [1, 1, 1, 1])",
         R"("kind": "color", "value": [1e-400, 1, 0.5e-330, 1])", "Font Color", "0,1,0,1"},
        {R"("name": "Value 1", "kind": "number", "animatable": true, "value": 0)",
         R"("name": "Value 1", "kind": "number", "value": 0.)" + std::string(400, '0') + "7",
         "Value 1", "0"},
        // Inside a text it is a text.
        {R"({"name": "Slate", "kind": "text", "value": "999A1"})",
         R"({"name": "Slate", "kind": "text", "value": "1e-400"})", "Slate", "1e-400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string::size_type from = base.find(c.from);
        ASSERT_NE(from, std::string::npos);
        // `base` is never updated, so each case changes one value of the original scene whatever
        // the previous case loaded.
        const std::string text = base.substr(0, from) + c.to + base.substr(from + c.from.size());
        std::string error;
        ASSERT_TRUE(hostkit::LoadSceneText(*host, text, "small.zrs", &error)) << error;
        EXPECT_EQ(Get(*Hud(), c.property), c.value);
        // What loads saves back, and loads again.
        const std::string again = Saved();
        // Reading the value once is not enough: what the loader stored must also be something the
        // saver can write and the loader accept. The second save has to give the same bytes, or
        // values would drift with each round.
        ASSERT_TRUE(hostkit::LoadSceneText(*host, again, "again.zrs", &error)) << error;
        EXPECT_EQ(Saved(), again);
    }
}

TEST_F(SceneFiles, AShaderWhoseCreatorFailsUndoesEverythingTheLoadMade) {
    BuildScene();
    // Registrations are global and outlive the host, so their number is kept to remove exactly the
    // one added here.
    const std::size_t registrations = fbhost::Registrations().size();
    ASSERT_TRUE(FBObject_Register(hostkit::kStorableGroup, "Failing Shader", "Failing Shader",
                                  FailingCreator, true, ""));
    const std::string before = Saved();
    // The HUD shader of the file is made before the one that fails.
    const std::string::size_type end = before.rfind("\n    ]\n}");
    // The text searched for is the end of the objects list and of the scene, and its last
    // occurrence is used. The new shader goes in front of it, as the last object.
    ASSERT_NE(end, std::string::npos);
    const std::string failing = ",\n        {\"kind\": \"shader\", \"name\": \"Broken\", "
                                "\"entry\": \"Failing Shader\"}";
    const std::string text = before.substr(0, end) + failing + before.substr(end);
    // Counted after the registration and before the load, so a difference can only come from the
    // load.
    const long components = fbhost::LiveComponentAllocations();
    const int notifyHandlers = fbhost::ConnectionNotifyHandlerCount(nullptr);

    std::string error;
    EXPECT_FALSE(hostkit::LoadSceneText(*host, text, "bad.zrs", &error));
    // The inserted text starts with a comma and a line break, at `end` and `end + 1`. Position
    // `end + 2` is therefore the first on the new line, where the broken shader is written.
    EXPECT_EQ(error, "bad.zrs:" + std::to_string(LineAt(text, end + 2)) +
                         ": expected the shader \"Broken\" to be made; its creator failed");
    EXPECT_EQ(fbhost::LiveComponentAllocations(), components);
    EXPECT_EQ(fbhost::ConnectionNotifyHandlerCount(nullptr), notifyHandlers);
    EXPECT_EQ(host->FindShader(), hud);
    EXPECT_EQ(Saved(), before);
    // The failing creator must not stay available to tests that run later in the same process.
    fbhost::DropRegistrationsAfter(registrations);
}

TEST_F(SceneFiles, AFileCutAtAnyByteIsRefusedWithoutHarm) {
    BuildScene();
    // The text puts multi-byte characters and escapes into the file, so some cuts fall inside a
    // character or between a backslash and what it escapes.
    Set(*hud, "Slate", "Überfall \"1\" 😀\n");
    const std::string base = Saved();
    const std::string before = base;
    const long components = fbhost::LiveComponentAllocations();
    // Position just past the scene's closing brace. A text cut anywhere before it is incomplete;
    // from there on only white space is missing.
    const std::string::size_type complete = base.rfind('}') + 1;
    const int lines = LineAt(base, base.size());
    for (std::string::size_type cut = 0; cut < complete; ++cut) {
        std::string error;
        // The same host takes all these loads in turn, so damage from one would add up and show in
        // the checks after the loop.
        const bool loaded = hostkit::LoadSceneText(*host, base.substr(0, cut), "cut.zrs", &error);
        // Fatal, because there is one round for each byte and a general mistake would otherwise
        // repeat itself thousands of times.
        ASSERT_FALSE(loaded) << "cut at " << cut;
        // "cut.zrs:" is 8 characters long, so the line number starts at 8 and runs to the next
        // colon.
        const std::string::size_type colon = error.find(':', 8);
        ASSERT_EQ(error.rfind("cut.zrs:", 0), 0u) << error;
        const int line = std::atoi(error.substr(8, colon - 8).c_str());
        // The error may be noticed after the place that caused it but not beyond the file. One
        // line less than the cut is accepted because a cut just after a line break counts as a new
        // line that has no text yet.
        ASSERT_TRUE(line >= LineAt(base, cut) - 1 && line <= lines)
            << "cut at " << cut << ": " << error;
    }
    EXPECT_EQ(host->FindShader(), hud);
    EXPECT_EQ(fbhost::LiveComponentAllocations(), components);
    EXPECT_EQ(Saved(), before);
    // Only the closing line break may go.
    std::string error;
    EXPECT_TRUE(hostkit::LoadSceneText(*host, base.substr(0, complete), "cut.zrs", &error))
        << error;
    EXPECT_EQ(Saved(), before);
}

TEST_F(SceneFiles, AFailedSaveLeavesThePreviousFileAsItWas) {
    const std::string path = Path("scene.zrs");
    std::string error;
    ASSERT_TRUE(hostkit::SaveScene(*host, path, &error)) << error;
    const std::string previous = ReadFile(path);

    // A folder that cannot be: its parent is a regular file, which root cannot write into either.
    const std::string notAFolder = Path("plain.txt");
    // The "folder" of the next path is this regular file, so the system answers ENOTDIR. Missing
    // permissions would not do for this, since root is not held back by them.
    WriteFile(notAFolder, "plain");
    EXPECT_FALSE(hostkit::SaveScene(*host, notAFolder + "/scene.zrs", &error));
    EXPECT_EQ(error, "cannot write \"" + notAFolder + "/scene.zrs\": " + std::strerror(ENOTDIR));
    EXPECT_EQ(ReadFile(notAFolder), "plain");

    // The disk fills up in the middle of the text (a file-size limit binds root too).
    Set(*hud, "Slate", std::string(300000, 's'));
    struct rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // The limit leaves 4096 bytes beyond the previous file, while the new slate adds about 300000.
    // Writing can therefore begin but not finish, however large the previous file was.
    const struct rlimit small = {static_cast<rlim_t>(previous.size() + 4096), limit.rlim_max};
    // By default SIGXFSZ ends the process. With it ignored, the write that crosses the limit fails
    // with EFBIG, which the saver can report.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = hostkit::SaveScene(*host, path, &error);
    // The limit applies to the whole process, so it is lifted, and the handler put back, before
    // any check might write output. That is why the result is kept in a variable first.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "cannot write \"" + path + "\": " + std::strerror(EFBIG));
    EXPECT_EQ(ReadFile(path), previous);
    // The folder must hold just the two files made above; the names come sorted, so they can be
    // compared as one string.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(",").toStdString(),
              "plain.txt,scene.zrs")
        << "no temporary file is left behind";

    // A scene that a file cannot hold is not written at all.
    Set(*hud, "Slate", "not \xff UTF-8");
    EXPECT_FALSE(hostkit::SaveScene(*host, path, &error));
    EXPECT_EQ(error, "cannot save \"" + path + "\": the text of \"Slate\" of the shader \"" +
                         std::string(static_cast<const char*>(static_cast<FBString>(hud->Name))) +
                         "\" is not UTF-8 text");
    EXPECT_EQ(ReadFile(path), previous);
}

TEST_F(SceneFiles, WhatAFileCannotHoldIsNotSaved) {
    const struct {
        const char* what;
        // Returns what it made that the scene does not own, to go before the host does.
        std::function<std::unique_ptr<FBProperty>(hostkit::Host&, FBShader&)> make;
        std::string expected;
    } cases[] = {
        {"a number that is not finite",
         [](hostkit::Host&, FBShader& shader) {
             double infinite = HUGE_VAL;
             shader.PropertyList.Find("Value 1")->SetData(&infinite);
             return std::unique_ptr<FBProperty>();
         },
         "\"Value 1\" of the shader \"Zorvane HUD Shader 1\" holds inf, which JSON cannot"},
        {"a list holding an object that is not saved",
         [](hostkit::Host&, FBShader& shader) {
             Set(shader, "Character Timecode Source", "HUD");
             return std::unique_ptr<FBProperty>();
         },
         "\"Character Timecode Source\" of the shader \"Zorvane HUD Shader 1\" holds \"HUD\", "
         "which is not a camera, device, model or shader that the scene saves"},
        {"two objects of one name",
         [](hostkit::Host&, FBShader&) {
             fbhost::Scene().Devices.Add(new FBDevice("Camera"));
             return std::unique_ptr<FBProperty>();
         },
         "the scene has two objects named \"Camera\", which a scene file cannot tell apart"},
        // The file's bounds, said in the scene's terms: what the user has, not a line of a file
        // the user never sees.
        {"more objects than a file holds",
         [](hostkit::Host&, FBShader&) {
             for (int i = 0; i < 4096; ++i) {
                 fbhost::Scene().Devices.Add(new FBDevice(("Device " + std::to_string(i)).c_str()));
             }
             return std::unique_ptr<FBProperty>();
         },
         "the scene has 4098 cameras, devices, models and shaders, and a scene file holds at most "
         "4096"},
        {"a file larger than a file may be",
         [](hostkit::Host& host, FBShader&) {
             // Each marker's name is held twice: as the shader's property and as its field.
             for (int shader = 0; shader < 5; ++shader) {
                 FBShader* more = shader == 0 ? host.FindShader() : host.CreateShader();
                 for (int n = 1; n <= 4; ++n) {
                     Set(*more, "Marker " + std::to_string(n) + " Name", std::string(1 << 20, 'm'));
                 }
             }
             return std::unique_ptr<FBProperty>();
         },
         "the scene's file has 41982781 bytes, and a scene file holds at most 33554432"},
        {"a text longer than a file holds",
         [](hostkit::Host&, FBShader& shader) {
             Set(shader, "Slate", std::string((1 << 20) + 1, 's'));
             return std::unique_ptr<FBProperty>();
         },
         "the text of \"Slate\" of the shader \"Zorvane HUD Shader 1\" has 1048577 bytes, and a "
         "scene file holds at most 1048576"},
        {"a name longer than a file holds",
         [](hostkit::Host&, FBShader&) {
             fbhost::Scene().Devices.Add(new FBDevice(std::string(1025, 'd').c_str()));
             return std::unique_ptr<FBProperty>();
         },
         "the name of a device has 1025 bytes, and a scene file holds at most 1024"},
        {"an object without a name",
         [](hostkit::Host&, FBShader&) {
             fbhost::Scene().Devices.Add(new FBDevice(""));
             return std::unique_ptr<FBProperty>();
         },
         "the name of a device is empty, and a scene file needs one"},
        {"a timecode of no frame rate",
         [](hostkit::Host&, FBShader&) {
             FBDevice* reader = new FBDevice("Reader");
             fbhost::Scene().Devices.Add(reader);
             SetTimecodeRaw(*reader->PropertyCreate("master", kFBPT_TimeCode, "", false, true), 1,
                            2, 12);
             return std::unique_ptr<FBProperty>();
         },
         "\"master\" of the device \"Reader\" holds the frame-rate code 12, which is none of 0 "
         "to 8"},
        {"a property of a kind files do not hold",
         [](hostkit::Host& host, FBShader&) {
             std::unique_ptr<FBProperty> when = std::make_unique<FBPropertyTime>();
             host.Camera()->PropertyAdd(
                 when->CreateInternal(host.Camera(), "When", nullptr, nullptr));
             return when;
         },
         "\"When\" of the camera \"Camera\" is of a kind scene files do not hold (property type "
         "9)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.reset();
        host = StartHost(64, 64);
        hud = CreateHud(*host);
        const std::unique_ptr<FBProperty> held = c.make(*host, *hud);
        std::string text, error;
        EXPECT_FALSE(hostkit::SceneText(*host, &text, &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// Loading refuses a device in a camera's shader list (see the malformed files); the host's
// --camera and --set text path should refuse it as well, since the drawing pass takes every
// entry of a model's shader list for a shader.
TEST_F(SceneFiles, ACamerasShaderListTakesOnlyShadersFromTextAsFromFiles) {
    FBProperty* shaders = host->Camera()->PropertyList.Find("Shaders");
    ASSERT_NE(shaders, nullptr);
    std::string error;
    // The text names an object that exists but is not a shader. It has to be refused with the list
    // left empty, as the next line checks.
    EXPECT_FALSE(hostkit::SetPropertyFromText(*shaders, "HUD", &error));
    EXPECT_EQ(Get(*host->Camera(), "Shaders"), "");
    // The positive half: without it, a list that refused everything would pass. The shader's own
    // name is read from it, so the test does not depend on how names are numbered.
    EXPECT_TRUE(hostkit::SetPropertyFromText(
        *shaders, static_cast<const char*>(static_cast<FBString>(hud->Name)), &error))
        << error;
}

// zrhud-host as a user runs it.

TEST(SceneFilesCommandLine, ASavedSceneGivesTheSamePropsAndTheSamePicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString scene = dir.filePath("hud.zrs");
    // The values include what is easily lost between a command line and a file: spaces in names,
    // quotes, a letter outside ASCII, and a reference to an object by name.
    const QStringList settings = {"--set", "Show Reticle=true",
                                  "--set", "Show Marker 2=true",
                                  "--set", "Marker 2 Name=JUMP \"1\"",
                                  "--set", "Marker 2 Frame=120",
                                  "--set", "In Frame=60",
                                  "--set", "Out Frame=210",
                                  "--set", "Slate=Überfall",
                                  "--set", "Show Slate=true",
                                  "--set", "Aspect=1.85",
                                  "--set", "Character Timecode Source=Camera"};
    // The camera's own switch hides the reticle: it has to come back with the scene.
    const QStringList view = {"--size", "480x270"};
    // One run both draws the picture and saves the scene, so picture and file describe the same
    // state. The frame and the range are given here only and can reach the second run in no other
    // way than through the file.
    Outcome saved =
        RunHost(QStringList{"render", "-o", dir.filePath("saved.png")} + view + settings +
                QStringList{"--camera", "ShowCrosshair=false", "--frame", "137", "--range",
                            "10:250", "--save", scene});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // Only the scene and the picture size are passed. The size is repeated because it belongs to
    // the view, not to what this test expects from the file.
    Outcome loaded =
        RunHost(QStringList{"render", "-o", dir.filePath("loaded.png"), "--scene", scene} + view);
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    Outcome fresh = RunHost(QStringList{"render", "-o", dir.filePath("fresh.png")} + view);
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    const QImage savedImage(dir.filePath("saved.png"));
    // Two images that could not be read would compare as equal, so the reference must be known to
    // have loaded.
    ASSERT_FALSE(savedImage.isNull());
    EXPECT_TRUE(QImage(dir.filePath("loaded.png")) == savedImage);
    // If the settings left no mark on the picture, the equality above would prove nothing. A run
    // without the scene has to look different.
    EXPECT_FALSE(QImage(dir.filePath("fresh.png")) == savedImage) << "the scene shows";

    const Outcome set = RunHost(QStringList{"props"} + settings);
    const Outcome fromScene = RunHost({"props", "--scene", scene});
    ASSERT_EQ(set.status, 0) << set.err;
    ASSERT_EQ(fromScene.status, 0) << fromScene.err;
    // The text output is compared as a whole, so a property missing from the scene, or one with a
    // changed value, shows up even if it leaves no trace in the picture.
    EXPECT_EQ(fromScene.out, set.out);
    // --set applies on top of the scene.
    const Outcome onTop = RunHost({"props", "--scene", scene, "--set", "Slate=Later"});
    ASSERT_EQ(onTop.status, 0) << onTop.err;
    // The line breaks on both sides make it a match for a whole line, so a longer value that
    // merely starts with "Later" would not pass. The aspect below still has the scene's value, so
    // overriding one property leaves the others alone.
    EXPECT_NE(onTop.out.find("\nSlate\t7\tLater\n"), std::string::npos);
    EXPECT_NE(onTop.out.find("\nAspect\t6\t1.85\n"), std::string::npos);

    // A scene that does not load stops the command: its message, status 1, nothing written.
    const QString broken = dir.filePath("broken.zrs");
    WriteFile(broken.toStdString(), "{\n    \"format\": \"zrhud-scene\",\n    \"version\": 1\n");
    const QString never = dir.filePath("never.zrs");
    // Both commands are also asked to save, and one to render. The scene has to be loaded before
    // either happens, or a failed load would leave an output file behind.
    for (const QStringList& arguments : {QStringList{"props", "--scene", broken, "--save", never},
                                         QStringList{"render", "-o", dir.filePath("never.png"),
                                                     "--scene", broken, "--save", never}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome run = RunHost(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "zrhud-host: " + broken.toStdString() +
                               ":4: expected , or } after a member of an object (unterminated "
                               "object)\n");
    }
    // The pattern covers both never.zrs and never.png, whichever command might have written them.
    EXPECT_EQ(QDir(dir.path()).entryList({"never.*"}).size(), 0);
}

} // namespace
