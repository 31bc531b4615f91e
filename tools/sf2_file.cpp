/*
 * Converts SoundFont 2 files to in-memory tables and back, cuts one preset out of a bank and
 * synthesises small tone banks. Reading applies split_chunks to the RIFF body and then to the
 * known LISTs inside it, after which parse_pdta fills the tables and checks their indices.
 * Extraction walks those tables without bounds checks of its own, so it needs a SoundFont that
 * meets the same rules. Tables end in a terminal record, and the range of record i stops where
 * record i + 1 starts. Writing builds the whole file in memory before any of it reaches the disk.
 */
#include "tools/sf2_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace sf2 {

namespace {

// ---- reading -------------------------------------------------------------

class Reader {
public:
    // The reader borrows the bytes, so the buffer must outlive it. Apart from fourcc(), the
    // reading methods do not check bounds; callers compare remaining() with the size they need
    // first.
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t remaining() const { return size_ - pos_; }
    std::size_t pos() const { return pos_; }
    bool fourcc(std::string& out) {
        if (remaining() < 4)
            return false;
        out.assign(reinterpret_cast<const char*>(data_ + pos_), 4);
        pos_ += 4;
        return true;
    }
    // Assembles the value low byte first whatever the host's byte order: bytes 01 02 00 00 give
    // 0x0201, or 513.
    std::uint32_t u32() {
        std::uint32_t v = std::uint32_t(data_[pos_]) | std::uint32_t(data_[pos_ + 1]) << 8 |
                          std::uint32_t(data_[pos_ + 2]) << 16 |
                          std::uint32_t(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    std::uint16_t u16() {
        std::uint16_t v = std::uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::uint8_t u8() { return data_[pos_++]; }
    // Consumes all 20 bytes however short the name is, keeping the next field aligned. strnlen
    // stops at the first zero or at 20, so a name filling the whole field needs no terminator.
    std::string name20() {
        const char* p = reinterpret_cast<const char*>(data_ + pos_);
        pos_ += 20;
        return std::string(p, strnlen(p, 20));
    }
    const std::uint8_t* here() const { return data_ + pos_; }
    void skip(std::size_t n) { pos_ += n; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A view into the caller's buffer, not a copy; it is valid only as long as those bytes are.
struct ChunkView {
    std::string id;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// Splits a run of chunks; false when a chunk runs past the end.
bool split_chunks(const std::uint8_t* data, std::size_t size, std::vector<ChunkView>& out,
                  std::string& error) {
    Reader r(data, size);
    // A chunk header takes eight bytes: id and length. A shorter tail cannot hold one and is
    // ignored.
    while (r.remaining() >= 8) {
        ChunkView c;
        r.fourcc(c.id);
        const std::uint32_t length = r.u32();
        // Comparing with what remains, before moving, keeps skip() inside the buffer and avoids an
        // addition that could overflow.
        if (length > r.remaining()) {
            error = "chunk '" + c.id + "' runs past the end of its list";
            return false;
        }
        c.data = r.here();
        c.size = length;
        r.skip(length);
        // The pad byte is not counted in `length`. A last odd chunk may lack it, hence the test
        // for remaining bytes.
        if (length % 2 && r.remaining() > 0)
            r.skip(1); // RIFF pads odd chunks to an even length
        out.push_back(c);
    }
    return true;
}

// The first chunk with the id wins if there are duplicates. The pointer goes into `chunks` and is
// valid only while that vector is unchanged.
const ChunkView* find_chunk(const std::vector<ChunkView>& chunks, const char* id) {
    for (const ChunkView& c : chunks)
        if (c.id == id)
            return &c;
    return nullptr;
}

// `read_one` must consume exactly `record_size` bytes, or each later record would start at the
// wrong place.
template <typename T, typename ReadOne>
bool read_table(const std::vector<ChunkView>& chunks, const char* id, std::size_t record_size,
                std::size_t min_records, std::vector<T>& out, std::string& error,
                ReadOne read_one) {
    const ChunkView* c = find_chunk(chunks, id);
    if (!c) {
        error = std::string("missing '") + id + "' chunk";
        return false;
    }
    // The size must be a whole number of records: 76 bytes of 38-byte records make 2, while 80
    // bytes are refused. `min_records` counts the terminal, so a minimum of 1 lets later code call
    // back() on the table.
    if (c->size % record_size != 0 || c->size / record_size < min_records) {
        error = std::string("bad size of the '") + id + "' chunk";
        return false;
    }
    Reader r(c->data, c->size);
    out.reserve(c->size / record_size);
    while (r.remaining() >= record_size)
        out.push_back(read_one(r));
    return true;
}

// Bag, generator and modulator indices must rise and stay inside the tables
// they point into; the last record of each table is its terminal.
template <typename Header>
bool check_bag_refs(const std::vector<Header>& headers, std::size_t bag_count, const char* what,
                    std::string& error) {
    // Equal neighbours are allowed and mean a record without zones.
    for (std::size_t i = 0; i + 1 < headers.size(); ++i)
        if (headers[i].bag_index > headers[i + 1].bag_index) {
            error = std::string("zone indices of the ") + what + "s go backwards";
            return false;
        }
    // The indices are known to rise by now, so testing the last one bounds them all. With 3 bags
    // it may be at most 2, the terminal bag, so a walk over real zones can read bags[z + 1]
    // without leaving the table.
    if (headers.back().bag_index >= bag_count) {
        error = std::string("a ") + what + " points past its zones";
        return false;
    }
    return true;
}

bool check_zone_refs(const std::vector<Bag>& bags, std::size_t gen_count, std::size_t mod_count,
                     std::string& error) {
    // A zone's generators and modulators both end where the next bag's begin, so both columns have
    // to rise.
    for (std::size_t i = 0; i + 1 < bags.size(); ++i)
        if (bags[i].gen_index > bags[i + 1].gen_index ||
            bags[i].mod_index > bags[i + 1].mod_index) {
            error = "generator or modulator indices go backwards";
            return false;
        }
    if (bags.back().gen_index >= gen_count || bags.back().mod_index >= mod_count) {
        error = "a zone points past its generators or modulators";
        return false;
    }
    return true;
}

bool parse_pdta(const std::vector<ChunkView>& pdta, SoundFont& f, std::string& error) {
    // Each read moves the cursor, so the statements must follow the file's field order. The widths
    // 20 + 3 * 2 + 3 * 4 add up to the 38 bytes given for "phdr" below.
    auto read_header = [](Reader& r) {
        PresetHeader h;
        h.name = r.name20();
        h.preset = r.u16();
        h.bank = r.u16();
        h.bag_index = r.u16();
        h.library = r.u32();
        h.genre = r.u32();
        h.morphology = r.u32();
        return h;
    };
    auto read_bag = [](Reader& r) {
        Bag b;
        b.gen_index = r.u16();
        b.mod_index = r.u16();
        return b;
    };
    auto read_mod = [](Reader& r) {
        Modulator m;
        m.src = r.u16();
        m.dest = r.u16();
        // The word is reinterpreted as signed: 0xFFFF becomes -1.
        m.amount = std::int16_t(r.u16());
        m.amount_src = r.u16();
        m.transform = r.u16();
        return m;
    };
    auto read_gen = [](Reader& r) {
        Generator g;
        g.oper = r.u16();
        g.amount = r.u16();
        return g;
    };
    auto read_inst = [](Reader& r) {
        Instrument i;
        i.name = r.name20();
        i.bag_index = r.u16();
        return i;
    };
    // The widths 20 + 5 * 4 + 2 * 1 + 2 * 2 add up to the 46 bytes given for "shdr".
    auto read_shdr = [](Reader& r) {
        SampleHeader s;
        s.name = r.name20();
        s.start = r.u32();
        s.end = r.u32();
        s.loop_start = r.u32();
        s.loop_end = r.u32();
        s.sample_rate = r.u32();
        s.original_pitch = r.u8();
        s.pitch_correction = std::int8_t(r.u8());
        s.sample_link = r.u16();
        s.sample_type = r.u16();
        return s;
    };
    // "phdr" needs two records, one real preset and the terminal; the other tables may hold just
    // their terminal. The chain stops at the first failure, so `error` describes that table.
    if (!read_table(pdta, "phdr", 38, 2, f.presets, error, read_header) ||
        !read_table(pdta, "pbag", 4, 1, f.preset_bags, error, read_bag) ||
        !read_table(pdta, "pmod", 10, 1, f.preset_mods, error, read_mod) ||
        !read_table(pdta, "pgen", 4, 1, f.preset_gens, error, read_gen) ||
        !read_table(pdta, "inst", 22, 1, f.instruments, error, read_inst) ||
        !read_table(pdta, "ibag", 4, 1, f.instrument_bags, error, read_bag) ||
        !read_table(pdta, "imod", 10, 1, f.instrument_mods, error, read_mod) ||
        !read_table(pdta, "igen", 4, 1, f.instrument_gens, error, read_gen) ||
        !read_table(pdta, "shdr", 46, 1, f.sample_headers, error, read_shdr))
        return false;
    // These checks need every table loaded, since they compare the indices of one with the size of
    // another.
    if (!check_bag_refs(f.presets, f.preset_bags.size(), "preset", error) ||
        !check_bag_refs(f.instruments, f.instrument_bags.size(), "instrument", error) ||
        !check_zone_refs(f.preset_bags, f.preset_gens.size(), f.preset_mods.size(), error) ||
        !check_zone_refs(f.instrument_bags, f.instrument_gens.size(), f.instrument_mods.size(),
                         error))
        return false;
    // Both counts leave out the terminal record. Neither subtraction can wrap, because read_table
    // demanded at least one record.
    const std::size_t instrument_count = f.instruments.size() - 1;
    const std::size_t sample_count = f.sample_headers.size() - 1;
    // The terminal generator is recognised by its address and left out, since it belongs to no
    // zone. With 3 instrument records the count is 2, so amounts 0 and 1 pass and 2 is refused.
    for (const Generator& g : f.preset_gens)
        if (&g != &f.preset_gens.back() && g.oper == gen_instrument &&
            g.amount >= instrument_count) {
            error = "a preset zone names an instrument that does not exist";
            return false;
        }
    for (const Generator& g : f.instrument_gens)
        if (&g != &f.instrument_gens.back() && g.oper == gen_sample_id &&
            g.amount >= sample_count) {
            error = "an instrument zone names a sample that does not exist";
            return false;
        }
    for (std::size_t i = 0; i < sample_count; ++i) {
        const SampleHeader& s = f.sample_headers[i];
        if (s.sample_type & 0x8000)
            continue; // ROM samples carry no data here
        // `end` is exclusive, so it may equal the number of samples. Loop points are not tested
        // here; extract_preset clamps them when it moves a sample.
        if (s.start > s.end || s.end > f.samples.size()) {
            error = "sample '" + s.name + "' lies outside the sample data";
            return false;
        }
    }
    return true;
}

// ---- writing -------------------------------------------------------------

class Writer {
public:
    std::vector<std::uint8_t> bytes;
    // Copies exactly four characters without looking for a terminator, so `id` must point to at
    // least four.
    void fourcc(const char* id) { bytes.insert(bytes.end(), id, id + 4); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(v >> (8 * i)));
    }
    void u16(std::uint16_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
    }
    void u8(std::uint8_t v) { bytes.push_back(v); }
    // At most 19 characters are copied into the zeroed buffer, so the stored name always ends in a
    // zero byte.
    void name20(const std::string& name) {
        char buffer[20] = {};
        std::memcpy(buffer, name.data(), std::min<std::size_t>(name.size(), 19));
        bytes.insert(bytes.end(), buffer, buffer + 20);
    }
    // Starts a chunk; finish() writes its size and the pad byte.
    std::size_t begin(const char* id) {
        fourcc(id);
        const std::size_t at = bytes.size();
        u32(0);
        // An offset is returned instead of a pointer because the vector may reallocate while the
        // chunk's contents are appended.
        return at;
    }
    void finish(std::size_t at) {
        // `at` is the offset of the size field, whose four bytes do not count. With at = 4 and 15
        // bytes written the length is 15 - 4 - 4 = 7, and one uncounted pad byte follows. Inner
        // chunks must be finished before the chunk around them, whose length includes them and
        // their padding.
        const std::size_t length = bytes.size() - at - 4;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = std::uint8_t(length >> (8 * i));
        if (length % 2)
            bytes.push_back(0);
    }
};

// The field order here and in the writers below has to match the readers in parse_pdta.
void write_bag(Writer& w, const Bag& b) {
    w.u16(b.gen_index);
    w.u16(b.mod_index);
}
void write_mod(Writer& w, const Modulator& m) {
    w.u16(m.src);
    w.u16(m.dest);
    w.u16(std::uint16_t(m.amount));
    w.u16(m.amount_src);
    w.u16(m.transform);
}
void write_gen(Writer& w, const Generator& g) {
    w.u16(g.oper);
    w.u16(g.amount);
}

// Writes the table as it stands. The terminal record must already be its last element, as none is
// added here.
template <typename T, typename WriteOne>
void write_table(Writer& w, const char* id, const std::vector<T>& table, WriteOne write_one) {
    const std::size_t at = w.begin(id);
    for (const T& record : table)
        write_one(w, record);
    w.finish(at);
}

// Zones [first, last) of a bag table, with their generators and modulators,
// appended to the output tables; returns the index of the first new zone.
struct ZoneCopy {
    // The members refer to the caller's vectors, so a ZoneCopy passed by value still appends to
    // the same tables. Those vectors must outlive it.
    std::vector<Bag>& bags;
    std::vector<Generator>& gens;
    std::vector<Modulator>& mods;
};

} // namespace

std::string SoundFont::info_text(const std::string& id) const {
    for (const InfoEntry& e : info)
        if (e.id == id)
            return std::string(e.data.c_str());
    // The c_str() above cuts the data at its first zero byte, dropping terminator and padding.
    // That suits text entries; a binary one such as "ifil" would be cut short.
    return {};
}

std::optional<SoundFont> parse(const std::uint8_t* data, std::size_t size, std::string& error) {
    Reader r(data, size);
    std::string id, form;
    // Twelve bytes cover the RIFF id, the size and the form type, so the unchecked u32() below
    // stays in bounds.
    if (size < 12 || !r.fourcc(id) || id != "RIFF") {
        error = "not a RIFF file";
        return std::nullopt;
    }
    const std::uint32_t riff_size = r.u32();
    r.fourcc(form);
    if (form != "sfbk") {
        error = "not a SoundFont (RIFF form '" + form + "')";
        return std::nullopt;
    }
    // `riff_size` includes the four form bytes already read, and the lower limit keeps the
    // subtraction from wrapping. A 100-byte file normally declares 92, leaving 88, which equals
    // 100 - 12. Bytes after the declared end are ignored.
    if (riff_size < 4 || riff_size - 4 > r.remaining()) {
        error = "the file is truncated";
        return std::nullopt;
    }
    std::vector<ChunkView> top;
    if (!split_chunks(r.here(), riff_size - 4, top, error))
        return std::nullopt;
    std::vector<ChunkView> info, sdta, pdta;
    for (const ChunkView& c : top) {
        // Besides filtering, the size test makes it possible to read the four-byte list type
        // below.
        if (c.id != "LIST" || c.size < 4)
            continue;
        const std::string kind(reinterpret_cast<const char*>(c.data), 4);
        // Lists of an unknown type are skipped. Repeated lists of one type append to the same
        // vector, where find_chunk then takes the first match.
        std::vector<ChunkView>* target = kind == "INFO"   ? &info
                                         : kind == "sdta" ? &sdta
                                         : kind == "pdta" ? &pdta
                                                          : nullptr;
        if (target && !split_chunks(c.data + 4, c.size - 4, *target, error))
            return std::nullopt;
    }
    SoundFont f;
    if (!find_chunk(info, "ifil")) {
        error = "missing 'ifil' version chunk";
        return std::nullopt;
    }
    // The explicit size keeps embedded zero bytes, which binary entries such as "ifil" contain.
    for (const ChunkView& c : info)
        f.info.push_back({c.id, std::string(reinterpret_cast<const char*>(c.data), c.size)});
    if (const ChunkView* smpl = find_chunk(sdta, "smpl")) {
        // Two bytes make one sample; an odd last byte is dropped. Without a "smpl" chunk the
        // vector stays empty.
        f.samples.resize(smpl->size / 2);
        for (std::size_t i = 0; i < f.samples.size(); ++i)
            f.samples[i] = std::int16_t(smpl->data[2 * i] | smpl->data[2 * i + 1] << 8);
    }
    // This has to follow the loading of the samples, because parse_pdta checks the sample headers
    // against f.samples.size().
    if (!parse_pdta(pdta, f, error))
        return std::nullopt;
    return f;
}

std::optional<SoundFont> read_file(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration. An empty file yields size 0, which parse() refuses.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return parse(bytes.data(), bytes.size(), error);
}

std::vector<std::uint8_t> serialize(const SoundFont& f) {
    Writer w;
    const std::size_t riff = w.begin("RIFF");
    w.fourcc("sfbk");

    const std::size_t info = w.begin("LIST");
    w.fourcc("INFO");
    for (const InfoEntry& e : f.info) {
        // The id is cut or padded with spaces to four characters, because begin() copies exactly
        // four.
        char id[4] = {' ', ' ', ' ', ' '};
        std::memcpy(id, e.id.data(), std::min<std::size_t>(e.id.size(), 4));
        const std::size_t at = w.begin(id);
        w.bytes.insert(w.bytes.end(), e.data.begin(), e.data.end());
        // Text entries count their padding in the chunk size; readers refuse
        // odd sizes.
        if (e.data.size() % 2)
            w.u8(0);
        w.finish(at);
    }
    w.finish(info);

    const std::size_t sdta = w.begin("LIST");
    w.fourcc("sdta");
    const std::size_t smpl = w.begin("smpl");
    for (std::int16_t s : f.samples)
        w.u16(std::uint16_t(s));
    w.finish(smpl);
    w.finish(sdta);

    const std::size_t pdta = w.begin("LIST");
    w.fourcc("pdta");
    write_table(w, "phdr", f.presets, [](Writer& w, const PresetHeader& h) {
        w.name20(h.name);
        w.u16(h.preset);
        w.u16(h.bank);
        w.u16(h.bag_index);
        w.u32(h.library);
        w.u32(h.genre);
        w.u32(h.morphology);
    });
    write_table(w, "pbag", f.preset_bags, write_bag);
    write_table(w, "pmod", f.preset_mods, write_mod);
    write_table(w, "pgen", f.preset_gens, write_gen);
    write_table(w, "inst", f.instruments, [](Writer& w, const Instrument& i) {
        w.name20(i.name);
        w.u16(i.bag_index);
    });
    write_table(w, "ibag", f.instrument_bags, write_bag);
    write_table(w, "imod", f.instrument_mods, write_mod);
    write_table(w, "igen", f.instrument_gens, write_gen);
    write_table(w, "shdr", f.sample_headers, [](Writer& w, const SampleHeader& s) {
        w.name20(s.name);
        w.u32(s.start);
        w.u32(s.end);
        w.u32(s.loop_start);
        w.u32(s.loop_end);
        w.u32(s.sample_rate);
        w.u8(s.original_pitch);
        w.u8(std::uint8_t(s.pitch_correction));
        w.u16(s.sample_link);
        w.u16(s.sample_type);
    });
    w.finish(pdta);
    w.finish(riff);
    // `w.bytes` is a member, not a local variable, so without std::move the return would copy the
    // whole file image.
    return std::move(w.bytes);
}

bool write_file(const std::string& path, const SoundFont& font, std::string& error) {
    const std::vector<std::uint8_t> bytes = serialize(font);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // Buffered data may reach the disk only at close(), so the stream is tested after it; an
    // earlier test could miss a late failure such as a full disk.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

namespace {

// Copies zones [first, last) of `bags` into `out`, renumbering the one
// generator `ref_oper` through `remap`.
void copy_zones(const std::vector<Bag>& bags, const std::vector<Generator>& gens,
                const std::vector<Modulator>& mods, std::size_t first, std::size_t last,
                std::uint16_t ref_oper, const std::map<std::uint16_t, std::uint16_t>& remap,
                ZoneCopy out) {
    for (std::size_t z = first; z < last; ++z) {
        // The bag is pushed before its contents, so the current sizes are its start: with 4
        // generators already copied, its gen_index is 4. The casts can wrap on a huge preset,
        // which the size check at the end of extract_preset turns into an error.
        out.bags.push_back({std::uint16_t(out.gens.size()), std::uint16_t(out.mods.size())});
        for (std::size_t g = bags[z].gen_index; g < bags[z + 1].gen_index; ++g) {
            Generator gen = gens[g];
            // at() throws on an unknown key. The callers fill the map from collect_refs over the
            // same zones and operator, so each amount met here has an entry.
            if (gen.oper == ref_oper)
                gen.amount = remap.at(gen.amount);
            out.gens.push_back(gen);
        }
        for (std::size_t m = bags[z].mod_index; m < bags[z + 1].mod_index; ++m)
            out.mods.push_back(mods[m]);
    }
}

template <typename Header>
void collect_refs(const std::vector<Header>& headers, std::size_t index,
                  const std::vector<Bag>& bags, const std::vector<Generator>& gens,
                  std::uint16_t oper, std::vector<std::uint16_t>& found) {
    // Adds each referenced index once, in order of first use: references 7, 3, 7 give {7, 3}.
    // `found` is not cleared, so repeated calls build one list across several instruments.
    for (std::size_t z = headers[index].bag_index; z < headers[index + 1].bag_index; ++z)
        for (std::size_t g = bags[z].gen_index; g < bags[z + 1].gen_index; ++g)
            if (gens[g].oper == oper &&
                std::find(found.begin(), found.end(), gens[g].amount) == found.end())
                found.push_back(gens[g].amount);
}

void terminate_zones(ZoneCopy out) {
    // The terminal bag goes first so that it points at the terminal generator and modulator pushed
    // next. With 5 real generators it stores 5, which also ends the last real zone.
    out.bags.push_back({std::uint16_t(out.gens.size()), std::uint16_t(out.mods.size())});
    out.gens.push_back({});
    out.mods.push_back({});
}

} // namespace

std::optional<SoundFont> extract_preset(const SoundFont& f, int bank, int preset,
                                        const std::string& name, std::string& error) {
    // The table size stands for "not found". The terminal record is left out of the search because
    // its numbers, often 0:0, could otherwise match a request.
    std::size_t chosen = f.presets.size();
    for (std::size_t p = 0; p + 1 < f.presets.size(); ++p)
        if (f.presets[p].bank == bank && f.presets[p].preset == preset) {
            chosen = p;
            break;
        }
    if (chosen == f.presets.size()) {
        error = "no preset " + std::to_string(bank) + ":" + std::to_string(preset);
        return std::nullopt;
    }

    std::vector<std::uint16_t> instruments;
    collect_refs(f.presets, chosen, f.preset_bags, f.preset_gens, gen_instrument, instruments);
    std::vector<std::uint16_t> samples;
    for (std::uint16_t i : instruments)
        collect_refs(f.instruments, i, f.instrument_bags, f.instrument_gens, gen_sample_id,
                     samples);
    // A stereo half needs its partner.
    for (std::size_t k = 0; k < samples.size(); ++k) {
        // `samples` may grow during this loop, so an added partner is itself examined for a link.
        // The reference stays valid because it points into `f`, not into the growing vector.
        const SampleHeader& s = f.sample_headers[samples[k]];
        // The mask drops the ROM bit; the remaining value 1 means a mono sample in the SoundFont
        // format.
        const bool linked = (s.sample_type & 0x7FFF) != 1;
        // The + 1 excludes the terminal record: with 10 headers, links 0 to 8 are accepted.
        if (linked && s.sample_link + 1u < f.sample_headers.size() &&
            std::find(samples.begin(), samples.end(), s.sample_link) == samples.end())
            samples.push_back(s.sample_link);
    }

    SoundFont out;
    // INAM is replaced below. "irom" and "iver" describe a sample ROM, which the result cannot use
    // because ROM samples are refused.
    for (const InfoEntry& e : f.info)
        if (e.id != "INAM" && e.id != "irom" && e.id != "iver")
            out.info.push_back(e);
    out.info.push_back({"INAM", name + '\0'});

    std::map<std::uint16_t, std::uint16_t> sample_map;
    // Since C++17 the right side of the assignment is evaluated first, so size() is read before
    // the key is inserted: {7, 3} maps 7 to 0 and 3 to 1. The next loop must push the headers in
    // this same order.
    for (std::uint16_t s : samples)
        sample_map[s] = std::uint16_t(sample_map.size());
    for (std::uint16_t s : samples) {
        SampleHeader h = f.sample_headers[s];
        // This test has to precede the copy: parse_pdta does not check the range of ROM samples
        // against the sample data.
        if (h.sample_type & 0x8000) {
            error = "preset uses ROM samples";
            return std::nullopt;
        }
        const std::uint32_t new_start = std::uint32_t(out.samples.size());
        out.samples.insert(out.samples.end(), f.samples.begin() + h.start,
                           f.samples.begin() + h.end);
        // The format wants 46 zero points after every sample.
        out.samples.insert(out.samples.end(), 46, 0);
        auto move_point = [&](std::uint32_t point) {
            // Clamping keeps a loop point inside its sample. With start 1000, end 3000 and
            // new_start 500, point 1200 becomes 700, and point 3500 is first cut to 3000 and
            // becomes 2500.
            const std::uint32_t clamped = std::clamp(point, h.start, h.end);
            return new_start + (clamped - h.start);
        };
        // The lambda reads h.start and h.end by reference, so the loop points move while both
        // still hold the old positions. For the same reason `end` is updated before `start`.
        h.loop_start = move_point(h.loop_start);
        h.loop_end = move_point(h.loop_end);
        h.end = new_start + (h.end - h.start);
        h.start = new_start;
        auto link = sample_map.find(h.sample_link);
        // A link to a sample that was not copied has no new number, so it becomes 0 and the sample
        // is marked mono.
        h.sample_link = link != sample_map.end() ? link->second : 0;
        if (link == sample_map.end())
            h.sample_type = 1;
        out.sample_headers.push_back(h);
    }
    out.sample_headers.push_back(SampleHeader{"EOS", 0, 0, 0, 0, 0, 0, 0, 0, 0});

    std::map<std::uint16_t, std::uint16_t> instrument_map;
    for (std::uint16_t i : instruments)
        instrument_map[i] = std::uint16_t(instrument_map.size());
    ZoneCopy inst_out{out.instrument_bags, out.instrument_gens, out.instrument_mods};
    for (std::uint16_t i : instruments) {
        // The bag count is taken before the instrument's zones are copied, which makes it the
        // index of the first of them.
        out.instruments.push_back(
            {f.instruments[i].name, std::uint16_t(out.instrument_bags.size())});
        copy_zones(f.instrument_bags, f.instrument_gens, f.instrument_mods,
                   f.instruments[i].bag_index, f.instruments[i + 1].bag_index, gen_sample_id,
                   sample_map, inst_out);
    }
    // This must come before terminate_zones: with 3 zones copied it stores 3, the index the
    // terminal bag takes next.
    out.instruments.push_back({"EOI", std::uint16_t(out.instrument_bags.size())});
    terminate_zones(inst_out);

    PresetHeader header = f.presets[chosen];
    // The header keeps its name and other fields; only its address and first zone change, as it is
    // the sole preset of the new bank.
    header.bank = 0;
    header.preset = 0;
    header.bag_index = 0;
    out.presets.push_back(header);
    ZoneCopy preset_out{out.preset_bags, out.preset_gens, out.preset_mods};
    copy_zones(f.preset_bags, f.preset_gens, f.preset_mods, f.presets[chosen].bag_index,
               f.presets[chosen + 1].bag_index, gen_instrument, instrument_map, preset_out);
    PresetHeader end;
    end.name = "EOP";
    end.bag_index = std::uint16_t(out.preset_bags.size());
    out.presets.push_back(end);
    terminate_zones(preset_out);
    // Zone and generator indices are 16-bit in the file.
    constexpr std::size_t max_index = 0xFFFF;
    // The counts include the terminals, so a table of 65535 entries passes with 65534 as its
    // highest index. Testing after the copy is enough, because a result with wrapped indices is
    // dropped here.
    if (out.preset_bags.size() > max_index || out.preset_gens.size() > max_index ||
        out.preset_mods.size() > max_index || out.instrument_bags.size() > max_index ||
        out.instrument_gens.size() > max_index || out.instrument_mods.size() > max_index) {
        error = "the preset is too large for one SoundFont";
        return std::nullopt;
    }
    return out;
}

SoundFont make_tone_bank(Waveform waveform, const std::string& name) {
    constexpr int period = 100; // at 44000 Hz: 440 Hz on the root key
    constexpr int cycles = 20;
    constexpr double pi = 3.14159265358979323846;
    SoundFont f;
    f.info = {{"ifil", std::string("\x02\x00\x01\x00", 4)},
              {"isng", std::string("EMU8000\0", 8)},
              {"INAM", name + '\0'},
              {"ISFT", std::string("kantilo-sf2\0", 12)}};
    for (int n = 0; n < period * cycles; ++n) {
        // The phase depends only on n % period, so all 20 cycles are identical and a loop over
        // whole cycles joins without a jump.
        const double phase = double(n % period) / period; // 0 .. 1
        double v = 0;
        switch (waveform) {
        case Waveform::sine:
            v = std::sin(2 * pi * phase);
            break;
        case Waveform::triangle:
            // Three straight pieces meet at the quarter points: phase 0 gives 0, 0.25 gives 1, 0.5
            // gives 0 and 0.75 gives -1.
            v = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
            break;
        case Waveform::square: // softened edges, less harsh
            v = std::tanh(4 * std::sin(2 * pi * phase)) * 0.8;
            break;
        case Waveform::saw:
            // Runs from -0.8 at phase 0 to 0.784 at 0.99, then drops back as the next cycle
            // starts.
            v = (2 * phase - 1) * 0.8;
            break;
        }
        // |v| is at most 1, so the samples stay within -16000 to 16000 and fit 16 bits.
        f.samples.push_back(std::int16_t(std::lround(v * 16000)));
    }
    // These zeros lie beyond tone.end: the sample covers 0 to 2000 of the 2046 values stored.
    f.samples.insert(f.samples.end(), 46, 0);

    SampleHeader tone;
    tone.name = "tone";
    tone.start = 0;
    tone.end = period * cycles;
    // The loop runs from 500 to 1500, exactly 10 periods, so both ends have the same phase, with
    // 500 samples to spare on either side.
    tone.loop_start = period * 5;
    tone.loop_end = period * 15;
    tone.sample_rate = 44000;
    tone.original_pitch = 69;
    f.sample_headers = {tone, SampleHeader{"EOS", 0, 0, 0, 0, 0, 0, 0, 0, 0}};

    f.instruments = {{"tone", 0}, {"EOI", 1}};
    // The format wants the key range first in a zone and the sample id last. The range holds the
    // low key in its low byte and the high key in its high byte; 0xF060 is 61536, which as a
    // signed word is 61536 - 65536 = -4000.
    f.instrument_gens = {
        {gen_key_range, 0x7F00},       // 0 to 127
        {gen_release_vol_env, 0xF060}, // -4000 timecents, about 0.1 s
        {gen_sample_modes, 1},         // loop while the key is held
        {gen_sample_id, 0},
        {},
    };
    // The second bag is the terminal: its 4 ends the zone after four generators and points at the
    // empty one. Both modulator indices are 0, so the zone has no modulators.
    f.instrument_bags = {{0, 0}, {4, 0}};
    f.instrument_mods = {Modulator{}};

    PresetHeader preset;
    // Cut to the 19 characters name20() can store, so the name in memory equals the one read back;
    // INAM keeps the full text.
    preset.name = name.substr(0, 19);
    f.presets = {preset, PresetHeader{"EOP", 0, 0, 1, 0, 0, 0}};
    f.preset_gens = {{gen_instrument, 0}, {}};
    // The one zone covers generator 0, the reference to instrument 0; the terminal bag points at
    // the empty generator 1.
    f.preset_bags = {{0, 0}, {1, 0}};
    f.preset_mods = {Modulator{}};
    return f;
}

bool write_file_atomically(const std::string& path, const SoundFont& font, std::string& error) {
    // The partial file sits beside its target, so the rename normally stays within one file
    // system. If write_file fails, whatever was at `path` is untouched.
    const std::string partial = path + ".part";
    if (!write_file(partial, font, error))
        return false;
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        error = "cannot rename " + partial + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace sf2
