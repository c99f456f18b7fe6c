/*
 * Turns the JSON of one clip into a ClipDefinition, or into nothing when any of it is wrong.
 * Read() starts at the top with a Reader, whose methods go down through layers, music, tracks and
 * note tokens, handing on the dotted path of the current field for the error lines. A wrong value
 * is logged and fails the Reader, but reading mostly goes on, so one load reports many mistakes.
 * An absent optional field leaves the struct's value as it stands, so a default taken from another
 * field must be set between the two reads.
 */
#include "platform/audio/ClipDefinitionReader.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "platform/Log.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"

namespace kelvo {
namespace {

using nlohmann::json;

// Longest sounds we agree to render: beyond this a typo (a tempo of 2, a duration of 600)
// would stall the game while it renders minutes of audio.
constexpr float kMaxLayerSeconds = 60;
// Bounds a written duration and the computed length of a music sequence. The messages in ReadLayer
// and ReadMusic spell out 60 s and 120 s, so they must change along with these two constants.
constexpr float kMaxClipSeconds = 120;

// The empty path is the clip itself, so its fields get no leading dot: "peak" stays "peak", while
// "music.tracks[0]" and "gate" give "music.tracks[0].gate".
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Reads the fields of one clip and remembers whether one was bad. Nothing sets ok_ back to true,
// so each clip needs a new Reader, and what was read counts only if Ok() still holds at the end.
class Reader {
public:
    Reader(const std::string& source, const std::string& clip) : source_(source), clip_(clip) {}

    bool Ok() const { return ok_; }

    // The only place that clears ok_, so a clip is not refused without an error line. An empty
    // field means the clip as a whole.
    void Fail(const std::string& field, const std::string& what) {
        ok_ = false;
        if (field.empty())
            Log::Error(source_, ": clip \"", clip_, "\": ", what);
        else
            Log::Error(source_, ": clip \"", clip_, "\", field \"", field, "\": ", what);
    }

    // True when `j` is an object; logs every key that is not one of `allowed` (a typo would
    // otherwise quietly fall back to a default).
    bool Object(const json& j, const std::string& path,
                std::initializer_list<const char*> allowed) {
        if (!j.is_object()) {
            Fail(path, "expected an object");
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            // An unknown key fails the clip, yet the result is still true, so that the known
            // fields get checked in the same pass.
            if (!known) Fail(Join(path, it.key()), "unknown field");
        }
        return true;
    }

    // Leaves `out` untouched when the key is absent or its value is refused, so the caller's
    // default stands. The range is tested on the double, before narrowing to float.
    void Number(const json& obj, const char* key, const std::string& path, float& out, float min,
                float max) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        std::string field = Join(path, key);
        if (!it->is_number()) {
            Fail(field, "expected a number, got " + it->dump());
            return;
        }
        double v = it->get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            std::ostringstream s;
            s << "expected a number from " << min << " to " << max << ", got " << it->dump();
            Fail(field, s.str());
            return;
        }
        out = float(v);
    }

    void Int(const json& obj, const char* key, const std::string& path, int& out, int min,
             int max) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        std::string field = Join(path, key);
        // A number written with a decimal point is not an integer to the JSON library, so a count
        // of 2.0 is refused where 2 is taken. The range is checked before the cut to int.
        if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max) {
            Fail(field, "expected a whole number from " + std::to_string(min) + " to " +
                            std::to_string(max) + ", got " + it->dump());
            return;
        }
        out = int(it->get<long long>());
    }

    void Bool(const json& obj, const char* key, const std::string& path, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_boolean()) {
            Fail(Join(path, key), "expected true or false, got " + it->dump());
            return;
        }
        out = it->get<bool>();
    }

    // Matches the text exactly, case included, and collects the names on the way so that the error
    // can list them. A value that is not a text matches nothing and ends in the same error.
    template <class E>
    void Choice(const json& obj, const char* key, const std::string& path, E& out,
                std::initializer_list<std::pair<const char*, E>> choices) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        std::string names;
        for (auto& c : choices) {
            if (it->is_string() && it->get<std::string>() == c.first) {
                out = c.second;
                return;
            }
            names += names.empty() ? c.first : std::string(", ") + c.first;
        }
        Fail(Join(path, key), "expected one of " + names + ", got " + it->dump());
    }

    void ReadEcho(const json& obj, const char* key, const std::string& path, Echo& echo) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        std::string p = Join(path, key);
        if (!Object(*it, p, {"delay", "feedback", "mix"})) return;
        Number(*it, "delay", p, echo.delay, 0.001f, 2);
        Number(*it, "feedback", p, echo.feedback, 0, 0.95f);
        // Replaces Echo's own default once an echo is written at all, so one with only a delay
        // gets a mix of 0.5. Set after the read, it would overwrite a written mix.
        echo.mix = 0.5f;
        Number(*it, "mix", p, echo.mix, 0, 1);
        if (!it->contains("delay")) Fail(Join(p, "delay"), "missing");
    }

    void ReadLayer(const json& j, const std::string& path, SynthLayer& layer, bool instrument) {
        if (!Object(j, path,
                    {"wave",     "duty",       "freq",    "freqEnd",   "sweep",   "sweepTime",
                     "detune",   "jitter",     "q",       "volume",    "start",   "pan",
                     "envelope", "vibrato",    "tremolo", "bandpass",  "lowpass", "lowpassEnd",
                     "highpass", "distortion", "repeat",  "fixedPitch"}))
            return;
        Choice(j, "wave", path, layer.wave,
               {{"sine", Waveform::Sine},
                {"square", Waveform::Square},
                {"triangle", Waveform::Triangle},
                {"saw", Waveform::Saw},
                {"noise", Waveform::Noise},
                {"filteredNoise", Waveform::FilteredNoise}});
        Number(j, "duty", path, layer.duty, 0.01f, 0.99f);
        Number(j, "freq", path, layer.freq, 1, 20000);
        // Without freqEnd there is no sweep: freq 440 alone gives 440 at both ends. This has to
        // stand between the two reads, after freq is known and before a written freqEnd replaces
        // it.
        layer.freqEnd = layer.freq;
        Number(j, "freqEnd", path, layer.freqEnd, 1, 20000);
        Choice(j, "sweep", path, layer.sweep,
               {{"exp", SweepShape::Exponential}, {"linear", SweepShape::Linear}});
        Number(j, "sweepTime", path, layer.sweepTime, 0, kMaxLayerSeconds);
        Number(j, "detune", path, layer.detune, -48, 48);
        Number(j, "jitter", path, layer.jitter, 0, 1);
        Number(j, "q", path, layer.q, 0.1f, 50);
        Number(j, "volume", path, layer.volume, 0, 4);
        Number(j, "start", path, layer.start, 0, kMaxLayerSeconds);
        Number(j, "pan", path, layer.pan, -1, 1);
        Number(j, "lowpass", path, layer.lowpass, 0, 22000);
        Number(j, "lowpassEnd", path, layer.lowpassEnd, 0, 22000);
        Number(j, "highpass", path, layer.highpass, 0, 22000);
        Number(j, "distortion", path, layer.distortion, 0, 1);
        if (instrument)
            Bool(j, "fixedPitch", path, layer.fixedPitch);
        else if (j.contains("fixedPitch"))
            Fail(Join(path, "fixedPitch"), "only instruments have it");

        layer.fixedDuration = !instrument;
        if (auto it = j.find("envelope"); it != j.end()) {
            std::string p = Join(path, "envelope");
            if (Object(*it, p, {"attack", "decay", "sustain", "release", "duration"})) {
                Envelope& e = layer.envelope;
                Number(*it, "attack", p, e.attack, 0, kMaxLayerSeconds);
                Number(*it, "decay", p, e.decay, 0, kMaxLayerSeconds);
                Number(*it, "sustain", p, e.sustain, 0, 1);
                Number(*it, "release", p, e.release, 0, kMaxLayerSeconds);
                Number(*it, "duration", p, e.duration, 0.001f, kMaxLayerSeconds);
                // A sound effect keeps the fixed duration set above, written or default. An
                // instrument gets one only if its envelope writes it, which is tested by presence
                // because a default value looks the same as a written one.
                if (instrument) layer.fixedDuration = it->contains("duration");
            }
        }
        if (auto it = j.find("vibrato"); it != j.end()) {
            std::string p = Join(path, "vibrato");
            if (Object(*it, p, {"rate", "depth"})) {
                Number(*it, "rate", p, layer.vibrato.rate, 0, 50);
                Number(*it, "depth", p, layer.vibrato.depth, 0, 24);
            }
        }
        if (auto it = j.find("tremolo"); it != j.end()) {
            std::string p = Join(path, "tremolo");
            if (Object(*it, p, {"rate", "depth"})) {
                Number(*it, "rate", p, layer.tremolo.rate, 0, 100);
                Number(*it, "depth", p, layer.tremolo.depth, 0, 1);
            }
        }
        if (auto it = j.find("bandpass"); it != j.end()) {
            std::string p = Join(path, "bandpass");
            if (Object(*it, p, {"freq", "freqEnd", "q"})) {
                Number(*it, "freq", p, layer.bandpass.freq, 10, 20000);
                layer.bandpass.freqEnd = layer.bandpass.freq;
                Number(*it, "freqEnd", p, layer.bandpass.freqEnd, 10, 20000);
                Number(*it, "q", p, layer.bandpass.q, 0.1f, 50);
                if (!it->contains("freq")) Fail(Join(p, "freq"), "missing");
            }
        }
        if (auto it = j.find("repeat"); it != j.end()) {
            std::string p = Join(path, "repeat");
            if (Object(*it, p, {"count", "interval", "intervalGrowth", "gainStep", "pitchStep"})) {
                Repeat& r = layer.repeat;
                Int(*it, "count", p, r.count, 1, 64);
                Number(*it, "interval", p, r.interval, 0.001f, 10);
                Number(*it, "intervalGrowth", p, r.intervalGrowth, 0.1f, 10);
                Number(*it, "gainStep", p, r.gainStep, 0, 4);
                Number(*it, "pitchStep", p, r.pitchStep, 0.1f, 10);
            }
        }
        // Measured only while nothing has failed, as the length would otherwise rest on half-read
        // values. Fields that are each in range can still add up to too much: 64 repeats 10 s
        // apart take over ten minutes.
        if (Ok() && !instrument && Synth::LayerLength(layer, -1) > kMaxLayerSeconds)
            Fail(path, "sounds longer than 60 s");
    }

    // Appends to `out`. A single object counts as a list of one, but its path has no index
    // ("layers" rather than "layers[0]"). Layers are filled in place; the reference from back()
    // holds because ReadLayer does not touch `out`.
    void ReadLayers(const json& j, const std::string& path, std::vector<SynthLayer>& out,
                    bool instrument) {
        if (j.is_object()) {
            out.emplace_back();
            ReadLayer(j, path, out.back(), instrument);
            return;
        }
        if (!j.is_array() || j.empty()) {
            Fail(path, "expected a layer or a non-empty list of layers");
            return;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            out.emplace_back();
            ReadLayer(j[i], Index(path, i), out.back(), instrument);
        }
    }

    // One token of a note line: "C4", "C4:1", "C4+E4+G4:2", "r:0.5" (rest), "x:0.5:0.6" (a hit
    // at the instrument's own pitch, at velocity 0.6), "60:1" (MIDI number).
    void ReadToken(const std::string& token, const std::string& path, float step, float transpose,
                   float& beat, std::vector<NoteEvent>& out) {
        // With step 1 and beat 3, "C4+E4:2:0.5" splits into "C4+E4", "2" and "0.5". That gives one
        // note at beat 3, 2 beats long, with pitches 60 and 64 at velocity 0.5, and leaves beat at
        // 5.
        std::vector<std::string> parts;
        std::stringstream ss(token);
        for (std::string part; std::getline(ss, part, ':');) parts.push_back(part);
        if (parts.empty() || parts.size() > 3 || parts[0].empty()) {
            Fail(path, "bad note \"" + token + "\" (write pitch:beats:velocity, e.g. \"C4:1\")");
            return;
        }
        NoteEvent note;
        note.beat = beat;
        note.beats = step;
        if (parts.size() > 1 && !ParseNumber(parts[1], note.beats, 0.001f, 64)) {
            Fail(path, "bad length in note \"" + token + "\" (beats from 0.001 to 64)");
            return;
        }
        if (parts.size() > 2 && !ParseNumber(parts[2], note.velocity, 0, 2)) {
            Fail(path, "bad velocity in note \"" + token + "\" (0 to 2)");
            return;
        }
        // Moved on before the rest check, so a rest takes up its time without adding a note.
        beat += note.beats;
        const std::string& pitch = parts[0];
        if (pitch == "r" || pitch == "-") return;
        if (pitch != "x") {
            std::stringstream ps(pitch);
            for (std::string name; std::getline(ps, name, '+');) {
                auto midi = ClipDefinitionReader::ParseNote(name);
                // The range holds for the transposed pitch: with a transpose of -48, C4 becomes 12
                // and passes, while C1 (24) becomes -24 and fails.
                if (!midi || *midi + transpose < 0 || *midi + transpose > 127) {
                    Fail(path, "bad pitch \"" + name + "\" in note \"" + token +
                                   "\" (a name like C4, F#3, Bb2 or a MIDI number)");
                    return;
                }
                note.midi.push_back(*midi + transpose);
            }
        }
        out.push_back(note);
    }

    // Static so that ParseNote can use it without a Reader. The whole text must be the number:
    // strtod stops at the first character it cannot use, so "1.5x" is refused. "inf" and "nan" do
    // parse, and the isfinite test turns them away. `out` is written only on success.
    static bool ParseNumber(const std::string& text, float& out, float min, float max) {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < min ||
            v > max)
            return false;
        out = float(v);
        return true;
    }

    void ReadTrack(const json& j, const std::string& path, MusicTrack& track) {
        if (!Object(j, path,
                    {"name", "instrument", "notes", "volume", "pan", "gate", "echo", "repeat",
                     "transpose", "step"}))
            return;
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string())
                track.name = it->get<std::string>();
            else
                Fail(Join(path, "name"), "expected a text");
        }
        Number(j, "volume", path, track.volume, 0, 4);
        Number(j, "pan", path, track.pan, -1, 1);
        Number(j, "gate", path, track.gate, 0.01f, 1);
        ReadEcho(j, "echo", path, track.echo);
        int repeat = 1;
        Int(j, "repeat", path, repeat, 1, 256);
        // These shape the notes and are not kept in the track, so they must be read before the
        // first token.
        float transpose = 0, step = 1;
        Number(j, "transpose", path, transpose, -48, 48);
        Number(j, "step", path, step, 0.001f, 64);

        if (auto it = j.find("instrument"); it != j.end())
            ReadLayers(*it, Join(path, "instrument"), track.instrument, true);
        else
            Fail(Join(path, "instrument"), "missing");

        auto it = j.find("notes");
        std::string notesPath = Join(path, "notes");
        if (it == j.end()) {
            Fail(notesPath, "missing");
            return;
        }
        // Notes are a line of tokens, or a list of lines (one bar each reads best) and numbers.
        std::vector<NoteEvent> pattern;
        // Shared by all lines of the track, so each starts where the one before it ended. After
        // the last line it holds the length of the pattern, rests included.
        float beat = 0;
        auto readLine = [&](const std::string& line, const std::string& p) {
            std::stringstream ls(line);
            for (std::string token; ls >> token;)
                ReadToken(token, p, step, transpose, beat, pattern);
        };
        if (it->is_string()) {
            readLine(it->get<std::string>(), notesPath);
        } else if (it->is_array()) {
            for (size_t i = 0; i < it->size(); ++i) {
                // A bare number goes through the token reader as text: 60 becomes "60.000000", a
                // note one step long at velocity 1.
                const json& e = (*it)[i];
                if (e.is_string())
                    readLine(e.get<std::string>(), Index(notesPath, i));
                else if (e.is_number())
                    readLine(std::to_string(e.get<double>()), Index(notesPath, i));
                else
                    Fail(Index(notesPath, i), "expected a note text or a MIDI number");
            }
        } else {
            Fail(notesPath, "expected a text of notes or a list of them");
            return;
        }
        // Each round is shifted by the whole pattern, closing rests included: "C4 r" with step 1
        // is 2 beats long, so a repeat of 3 puts notes at beats 0, 2 and 4.
        for (int r = 0; r < repeat; ++r)
            for (NoteEvent n : pattern) {
                n.beat += float(r) * beat;
                track.notes.push_back(n);
            }
    }

    void ReadMusic(const json& j, const std::string& path, MusicSequence& music) {
        if (!Object(j, path, {"tempo", "beatsPerBar", "bars", "loop", "tracks"})) return;
        Number(j, "tempo", path, music.tempo, 20, 1000);
        Int(j, "beatsPerBar", path, music.beatsPerBar, 1, 16);
        Number(j, "bars", path, music.bars, 0, 1000);
        Bool(j, "loop", path, music.loop);
        auto it = j.find("tracks");
        std::string p = Join(path, "tracks");
        if (it == j.end() || !it->is_array() || it->empty()) {
            Fail(p, "expected a non-empty list of tracks");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            music.tracks.emplace_back();
            ReadTrack((*it)[i], Index(p, i), music.tracks.back());
        }
        // The length is worked out from tempo, bars and notes, so it waits until they are known to
        // be good. It needs its own test: 1000 bars of 4 beats at tempo 20 are each in range, yet
        // last 12000 s.
        if (!Ok()) return;
        float length = Sequencer::Length(music);
        if (length <= 0)
            Fail(path, "has no length (no bars and no notes)");
        else if (length > kMaxClipSeconds)
            Fail(path, "is longer than 120 s");
    }

private:
    // References to the strings given to the constructor, which must outlive the Reader; in Read()
    // they are its own arguments.
    const std::string& source_;
    const std::string& clip_;
    bool ok_ = true;
};

}  // namespace

// Takes a plain number or a note name: a letter, then # or b signs if wanted, then the octave.
// "F#3" is 6 + (3 + 1) * 12 = 54. A name can land outside 0 to 127 ("C-2" is -12), so ReadToken
// checks the range after transposing.
std::optional<float> ClipDefinitionReader::ParseNote(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        float midi = 0;
        if (!Reader::ParseNumber(text, midi, 0, 127)) return std::nullopt;
        return midi;
    }
    // Semitones above C, where each octave starts, although the table is indexed from A. So B3 is
    // 59 and C4 comes next at 60.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = char(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    // Starts behind the letter, so in "bb2" the first b is the note and the second a flat: 11 - 1
    // + 36 = 46.
    size_t i = 1;
    while (i < text.size() && (text[i] == '#' || text[i] == 'b'))
        semitone += text[i++] == '#' ? 1 : -1;
    if (i >= text.size()) return std::nullopt;
    bool negative = text[i] == '-';
    if (negative) ++i;
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    int octave = (text[i] - '0') * (negative ? -1 : 1);
    return float((octave + 1) * 12 + semitone);
}

std::optional<ClipDefinition> ClipDefinitionReader::Read(const std::string& source,
                                                         const std::string& name, const json& j) {
    Reader r(source, name);
    ClipDefinition def;
    def.name = name;
    if (!r.Object(j, "", {"about", "stereo", "duration", "peak", "layers", "echo", "music"}))
        return std::nullopt;
    if (auto it = j.find("about"); it != j.end() && !it->is_string())
        r.Fail("about", "expected a text");
    bool hasLayers = j.contains("layers"), hasMusic = j.contains("music");
    // Equal means both or neither: the error then names music when both are there and layers when
    // neither is.
    if (hasLayers == hasMusic) {
        r.Fail(hasLayers ? "music" : "layers", "a clip has either layers or music");
        return std::nullopt;
    }
    // Music is stereo and layers are mono unless the clip says otherwise, so this goes before the
    // read of "stereo".
    def.stereo = hasMusic;
    r.Bool(j, "stereo", "", def.stereo);
    r.Number(j, "duration", "", def.duration, 0.001f, kMaxClipSeconds);
    r.Number(j, "peak", "", def.peak, 0, 1);
    r.ReadEcho(j, "echo", "", def.echo);
    if (hasLayers) {
        r.ReadLayers(j["layers"], "layers", def.layers, false);
    } else {
        def.music.emplace();
        r.ReadMusic(j["music"], "music", *def.music);
        if (def.music->loop && j.contains("duration"))
            r.Fail("duration", "a looping music clip is as long as its bars");
    }
    // One bad field anywhere drops the whole clip, so a half-read definition does not reach the
    // caller.
    if (!r.Ok()) return std::nullopt;
    return def;
}

}  // namespace kelvo
