#pragma once
// The news feed's document: a title and dated entries, read from one JSON file
//
//   {"title": "News", "entries": [{"date": "2026-12-20T09:00:00Z", "header": "x",
//     "bannerUrl": "gs://…/banner.png", "title": "…", "titleBackgroundColor": "#F4B183",
//     "body": "…", "imageUrl": "gs://…/picture.png", "footer": "…", "tapUrl": "https://…"}]}
//
// Keys are spelled as above; other keys are ignored and a missing one leaves its value empty
// (a missing or unreadable date is the earliest time). The pictures are not in the document:
// the feed sets them once downloaded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/ISaveData.h"

namespace Engine {
class Texture;
}

namespace Pebblefen::Framework::Ui {

class IFeedEntryData {
public:
    virtual ~IFeedEntryData() = default;
    virtual Framework::Data::SaveTime Date() const = 0;
    virtual const std::string& Header() const = 0;
    virtual const std::string& BannerUrl() const = 0;
    virtual const std::shared_ptr<Engine::Texture>& Banner() const = 0;
    virtual void SetBanner(std::shared_ptr<Engine::Texture> banner) = 0;
    virtual const std::string& Title() const = 0;
    virtual const std::string& TitleBackgroundColor() const = 0;
    virtual const std::string& Body() const = 0;
    virtual const std::string& ImageUrl() const = 0;
    virtual const std::shared_ptr<Engine::Texture>& Image() const = 0;
    virtual void SetImage(std::shared_ptr<Engine::Texture> image) = 0;
    virtual const std::string& Footer() const = 0;
    virtual const std::string& TapUrl() const = 0;
};

class IFeedData {
public:
    virtual ~IFeedData() = default;
    virtual const std::string& Title() const = 0;
    virtual const std::vector<std::shared_ptr<IFeedEntryData>>& Entries() const = 0;
};

struct JsonFeedEntryData final : IFeedEntryData {
    Framework::Data::SaveTime date = Framework::Data::SaveTime::min();
    std::string header, bannerUrl, title, titleBackgroundColor, body, imageUrl, footer, tapUrl;
    std::shared_ptr<Engine::Texture> banner, image;

    Framework::Data::SaveTime Date() const override { return date; }
    const std::string& Header() const override { return header; }
    const std::string& BannerUrl() const override { return bannerUrl; }
    const std::shared_ptr<Engine::Texture>& Banner() const override { return banner; }
    void SetBanner(std::shared_ptr<Engine::Texture> b) override { banner = std::move(b); }
    const std::string& Title() const override { return title; }
    const std::string& TitleBackgroundColor() const override { return titleBackgroundColor; }
    const std::string& Body() const override { return body; }
    const std::string& ImageUrl() const override { return imageUrl; }
    const std::shared_ptr<Engine::Texture>& Image() const override { return image; }
    void SetImage(std::shared_ptr<Engine::Texture> i) override { image = std::move(i); }
    const std::string& Footer() const override { return footer; }
    const std::string& TapUrl() const override { return tapUrl; }
};

struct JsonFeedData final : IFeedData {
    std::string title;
    std::vector<std::shared_ptr<IFeedEntryData>> entries;

    const std::string& Title() const override { return title; }
    const std::vector<std::shared_ptr<IFeedEntryData>>& Entries() const override { return entries; }

    // Reads the document; throws std::invalid_argument for text that is not a JSON object (or
    // whose "entries" is there but not an array of objects).
    static std::shared_ptr<JsonFeedData> Parse(std::string_view json);
};

}  // namespace Pebblefen::Framework::Ui
