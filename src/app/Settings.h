#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace sorrelby::app {

// Persisted per-user settings of application "Fenwright", section "General".
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::string value(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void setValue(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Reads the store again after another program (the book manager) may have changed it.
    virtual void reload() {}
};

// Settings kept in memory, for a run that must neither read nor change the user's file.
class MemorySettings : public Settings {
public:
    std::string value(const std::string& key, const std::string& defaultValue) const override {
        auto it = values_.find(key);
        return it == values_.end() ? defaultValue : it->second;
    }
    void setValue(const std::string& key, const std::string& value) override { values_[key] = value; }
    void remove(const std::string& key) override { values_.erase(key); }

private:
    std::map<std::string, std::string> values_;
};

// Keys and defaults the program reads.
namespace settings {
inline constexpr const char* PhotoDir = "PhotoDir";
inline constexpr const char* LastInterceptFile = "LastInterceptFile";
inline constexpr const char* LastPhotoFile = "LastPhotoFile";
inline constexpr const char* Org = "Org";
// The folder an inventory was last opened, made or saved in: where the file dialogs start.
inline constexpr const char* LastFolder = "LastFolder";
// "Preview Photo" of the selection window as last chosen: "1" or "0".
inline constexpr const char* PhotoPreview = "PhotoPreview";
// The coefficient set new inventories are calculated with.
inline constexpr const char* CoefficientSet = "DefaultCoefficientSet";
inline constexpr const char* kNone = "none";
inline constexpr const char* kOrgDefault = " ";
// The precision page's target: percent error and confidence in percent.
inline constexpr const char* PrecisionTargetError = "PrecisionTargetError";
inline constexpr const char* PrecisionConfidence = "PrecisionConfidence";
} // namespace settings

// The settings file: $SORRELBY_SETTINGS when set (tests), else
// $XDG_CONFIG_HOME/Fenwright.ini, else ~/.config/Fenwright.ini.
std::filesystem::path SettingsFilePath();

// Settings kept in an INI file with a [General] section, the layout QSettings reads and
// writes; values are quoted so leading and trailing blanks (the Org default) survive.
// Every change is written through at once.
class IniSettings : public Settings {
public:
    explicit IniSettings(std::filesystem::path file = SettingsFilePath());
    std::string value(const std::string& key, const std::string& defaultValue) const override;
    void setValue(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void reload() override;
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void write() const;
    std::filesystem::path file_;
    std::map<std::string, std::string> general_;
    std::string otherSections_; // kept verbatim
};

} // namespace sorrelby::app
