#pragma once
// Arrays wrapped in an object under the key "Stage" ({"Stage":[...]}), for the stage data. The
// element type needs nlohmann's to_json / from_json. FromJson gives an empty array for a text
// that is not of that form.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lt {

class JsonParser {
  public:
    template <class T>
    static std::vector<T> FromJson(const std::string& text) {
        const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (!doc.is_object() || !doc.contains("Stage") || !doc["Stage"].is_array()) return {};
        try {
            return doc["Stage"].get<std::vector<T>>();
        } catch (const nlohmann::json::exception&) {
            return {};
        }
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        nlohmann::json doc;
        doc["Stage"] = array;
        return doc.dump(prettyPrint ? 4 : -1);
    }
    // The stage loader's input: a bare array text wrapped as {"Stage": ...}.
    static std::string Wrap(const std::string& arrayText) { return "{\"Stage\":" + arrayText + "}"; }
};

}  // namespace lt
