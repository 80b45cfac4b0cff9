// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Feeds every file under the given folders to a fuzz target's LLVMFuzzerTestOneInput, as
// libFuzzer does with a corpus, so that an ordinary test run makes the same checks on the seeds
// and the crash reproducers without libFuzzer. A failed check stops the replay at its input.
//
// For the field reader's target (inputs: a field kind byte, then the text) two options make
// sure that a change of the field grammar in one of the two readers cannot pass unseen:
// --every-form fails when the inputs leave a form or a character of the second reader's grammar
// (field_text_model.h) unexercised, naming each with a text that has it, so that no form goes
// unchecked against the library for want of a seed; --every-short-text feeds the target each
// character up to U+FFFF in each field kind, after a digit, before one and between two, and
// every text of up to four characters, one of each token that the second reader tells apart, so
// that a character, or a short form, that only one of the two readers takes fails at once, seed
// or not. What neither catches is a longer form that only the library takes: the fuzzer finds it.
// Usage: <target>_replay [--every-form] [--every-short-text] FOLDER...

#include "field_text_model.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

/// Prints each form and character of the grammar that no input exercised; false if any.
bool every_form_exercised(const field_text_model::Record& seen) {
    using field_text_model::escaped;
    constexpr std::array<const char*, 4> kind_names{"latitude degrees", "longitude degrees",
                                                    "minutes", "seconds"};
    std::size_t missing = 0;
    const auto forms = field_text_model::every_form();
    for (const auto& [form, text] : forms) {
        if (!seen.forms.contains(form)) {
            ++missing;
            std::fprintf(stderr, "no seed has the step %s -> %s in a %s field, as in \"%s\"\n",
                         field_text_model::state_names[static_cast<std::size_t>(form.from)],
                         field_text_model::state_names[static_cast<std::size_t>(form.to)],
                         kind_names[static_cast<std::size_t>(form.kind)], escaped(text).c_str());
        }
    }
    const auto spellings = field_text_model::every_spelling();
    for (const std::string& spelling : spellings) {
        if (!seen.spellings.contains(spelling)) {
            ++missing;
            std::fprintf(stderr, "no seed has the character \"%s\"\n", escaped(spelling).c_str());
        }
    }
    if (missing > 0) {
        std::fprintf(stderr, "%zu forms and characters of the field grammar have no seed\n",
                     missing);
        return false;
    }
    std::printf("every one of the %zu forms and %zu characters of the field grammar exercised\n",
                forms.size(), spellings.size());
    return true;
}

void replay(std::string_view input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

/// Each character up to U+FFFF (the readers know none beyond) in each field kind, after a digit,
/// before one and between two; a disagreement stops the replay at its text.
void replay_every_character() {
    std::size_t count = 0;
    for (const char kind : {'0', '1', '2', '3'}) {
        for (char32_t code = 0; code < 0x10000; ++code) {
            if (code >= 0xD800 && code < 0xE000) {
                continue; // surrogates are no characters
            }
            const std::string character = field_text_model::utf8(code);
            for (const std::string& text :
                 {"5" + character, character + "5", "5" + character + "5"}) {
                replay(kind + text);
                ++count;
            }
        }
    }
    std::printf("%zu texts of one character each replayed, every check held\n", count);
}

/// Every text of up to four characters, one for each token the second reader tells apart, in
/// each field kind.
void replay_every_short_text() {
    std::vector<std::string> characters;
    for (const auto& [token, sample] : field_text_model::token_samples()) {
        if (!sample.empty()) {
            characters.push_back(sample);
        }
    }
    std::vector<std::string> texts{""};
    std::size_t count = 0;
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            for (const std::string& character : characters) {
                longer.push_back(text + character);
                for (const char kind : {'0', '1', '2', '3'}) {
                    replay(kind + longer.back());
                    ++count;
                }
            }
        }
        texts = std::move(longer);
    }
    std::printf("%zu texts of up to four characters replayed, every check held\n", count);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    field_text_model::Record seen;
    bool every_form = false;
    bool every_short_text = false;
    int first_folder = 1;
    for (; first_folder < argc && std::string_view(argv[first_folder]).starts_with("--");
         ++first_folder) {
        const std::string_view option(argv[first_folder]);
        every_form = every_form || option == "--every-form";
        every_short_text = every_short_text || option == "--every-short-text";
        if (option != "--every-form" && option != "--every-short-text") {
            std::fprintf(stderr, "unknown option: %s\n", argv[first_folder]);
            return 2;
        }
    }
    if (every_form) {
        field_text_model::record() = &seen;
    }
    for (int i = first_folder; i < argc; ++i) {
        const std::filesystem::path folder(argv[i]);
        if (!std::filesystem::is_directory(folder)) {
            std::fprintf(stderr, "no such folder: %s\n", folder.c_str());
            return 2;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const std::filesystem::path& input : inputs) {
        std::printf("%s\n", input.c_str());
        std::fflush(stdout); // the name stays on record when a check traps
        std::ifstream file(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
        replay(bytes);
    }
    std::printf("%zu inputs replayed, every check held\n", inputs.size());
    field_text_model::record() = nullptr;
    if (every_form && !every_form_exercised(seen)) {
        return 1;
    }
    if (every_short_text) {
        replay_every_character();
        replay_every_short_text();
    }
    return 0;
}
