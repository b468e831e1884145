#include "engine/toolkit/Package.h"

#include <algorithm>
#include <map>

#include "core/Error.h"
#include "core/Log.h"
#include "core/json/JsonMapper.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/graphics/Texture2D.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/ListView.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/Shape.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/TextInput.h"
#include "engine/toolkit/Transition.h"
#include "engine/toolkit/ValueBar.h"
#include "engine/toolkit/internal/PackageContents.h"

namespace Toolkit {
namespace {

// The map is made on first use, so it is ready even for a call that comes during static
// initialisation.
std::map<std::string, Ref<Package>, std::less<>>& Packages() {
    static std::map<std::string, Ref<Package>, std::less<>> packages;
    return packages;
}

/// Keys of an item or a child that are not fields of the widget.
constexpr std::string_view kStructureKeys[] = {"type",     "item",   "children", "controllers", "gears", "relations",
                                               "branches", "fields", "images",   "transitions", "name"};

// Gives null for an unknown name, which Create turns into an error. The keys are views of string
// literals, so they stay valid for the whole run.
const TypeInfo* KindOf(std::string_view typeName) {
    static const std::map<std::string_view, const TypeInfo*> kinds = {
        {"Panel", &typeInfoOf<Panel>},
        {"Label", &typeInfoOf<Label>},
        {"Button", &typeInfoOf<Button>},
        {"Image", &typeInfoOf<Image>},
        {"Shape", &typeInfoOf<Shape>},
        {"TextField", &typeInfoOf<TextField>},
        {"RichTextField", &typeInfoOf<RichTextField>},
        {"Loader", &typeInfoOf<Loader>},
        {"ProgressBar", &typeInfoOf<ProgressBar>},
        {"Slider", &typeInfoOf<Slider>},
        {"List", &typeInfoOf<ListView>},
        {"TextInput", &typeInfoOf<TextInput>},
        {"MovieClip", &typeInfoOf<MovieClip>},
    };
    const auto found = kinds.find(typeName);
    return found == kinds.end() ? nullptr : found->second;
}

} // namespace

// Null when the package has no such item. A branch's version replaces the plain item as a whole: a
// key that it lacks is not taken from the plain one.
Ref<JObject> PackageContents::Item(std::string_view itemName) const {
    const Ref<JObject> item = items ? items->GetObject(itemName) : nullptr;
    if (!item || !Package::branch)
        return item;
    // A branch's version of an item stands in for the plain one.
    if (const Ref<JObject> branches = item->GetObject("branches"))
        if (const Ref<JObject> branched = branches->GetObject(*Package::branch))
            return branched;
    return item;
}

// The cache goes by resName alone, so the first extension and type asked for a name settle what
// later calls get. A failed load is not remembered, and the next call asks the loader again.
Ref<Object> PackageContents::LoadAsset(const std::string& resName, const std::string& extension, Type type) {
    if (const auto found = assetsByFile.find(resName); found != assetsByFile.end())
        return found->second;
    DestroyMethod method = DestroyMethod::None;
    Ref<Object> asset = loader ? loader(resName, extension, type, method) : nullptr;
    if (asset) {
        // The loader sets the method through its reference parameter. It is kept beside the asset
        // because Remove needs it to decide what to unload.
        assets.emplace_back(asset, method);
        assetsByFile.emplace(resName, asset);
    }
    return asset;
}

/// Makes widgets from package items.
class ItemBuilder {
public:
    // Both references must outlive the builder, which keeps no copy of either.
    ItemBuilder(Package& package, JsonMapper& mapper) : m_package(package), m_mapper(mapper) {}

    // Fields are written in a fixed order: the item's own values, then its content, then the
    // overrides from the place where the item is used. A later write wins, so one item can appear
    // several times with different values. The overrides are null for the outermost item.
    Ref<Widget> Build(const std::string& itemName, Type userClass, const JObject* overrides, int depth) {
        // Depth 32 still passes and 33 throws. This is what stops an item that contains itself,
        // directly or through others, from recursing until the stack runs out.
        if (depth > 32)
            throw FormatError(Where(itemName, "item") + "items nest too deep");
        const Ref<JObject> item = m_package.contents().Item(itemName);
        if (!item)
            throw FormatError("the package " + m_package.name + " has no item " + itemName);
        const Ref<Widget> widget = Create(*item, itemName, userClass);
        widget->resourceUrl = "ui://" + m_package.name + "/" + itemName;
        // The item's name is just the default. Fill replaces it when the description has a "name",
        // and an override can replace it once more.
        widget->set_name(itemName);
        Fill(*widget, *item, itemName);
        if (const Ref<Panel> panel = Cast<Panel>(widget))
            BuildContent(*panel, *item, itemName, depth);
        // By now the children and the relations among them are in place.
        if (overrides)
            Fill(*widget, *overrides, itemName);
        // Comes last so that OnBuilt finds the overrides applied. A nested item goes through its
        // own Build first, so its OnBuilt runs before that of the panel around it, and before it
        // is added to that panel.
        if (const Ref<Panel> panel = Cast<Panel>(widget))
            logging::Guarded([&] { panel->OnBuilt(); });
        return widget;
    }

private:
    // Prefix for error texts: the item Shop and the field type give "Shop.type: ".
    static std::string Where(std::string_view itemName, std::string_view field) {
        return std::string(itemName) + "." + std::string(field) + ": ";
    }

    // Picks the class in two steps: the description names a kind, and userClass may put a more
    // special class in its place. A description without "type" makes a Panel.
    Ref<Widget> Create(const JObject& item, const std::string& itemName, Type userClass) {
        const Ref<JToken> typeToken = item.Get("type");
        const std::string typeName = typeToken ? typeToken->ToText().value_or("") : "Panel";
        const TypeInfo* kind = KindOf(typeName);
        if (!kind)
            throw FormatError(Where(itemName, "type") + "unknown kind " + typeName);
        const TypeInfo* made = kind;
        if (userClass) {
            // The user's class has to derive from the kind, since the description's fields are
            // written to the new widget afterwards and must exist there.
            if (!userClass->IsA(*kind))
                throw ArgumentError(std::string(userClass->name) + " is no kind of " + typeName + " for " + itemName);
            made = &*userClass;
        }
        // A type may have no create function, so this is tested before the call.
        if (!made->create)
            throw ArgumentError(std::string(made->name) + " cannot be created");
        const Ref<Widget> widget = Cast<Widget>(made->create());
        if (!widget)
            throw ArgumentError(std::string(made->name) + " is not a widget");
        return widget;
    }

    // Serves both an item's own description and the overrides. The name is set by hand because
    // "name" is among the structure keys that the mapper is told about.
    void Fill(Widget& widget, const JObject& description, std::string_view itemName) {
        JsonMapper::Step step(m_mapper, itemName);
        if (const Ref<JToken> widgetName = description.Get("name"))
            widget.set_name(widgetName->ToText().value_or(""));
        m_mapper.Fill(widget, description, kStructureKeys);
        // These are applied after the plain keys and win where both give the same field. No
        // structure keys are passed here, so a field that is itself called "type" or "item" can be
        // given a value this way.
        if (const Ref<JObject> fields = description.GetObject("fields"))
            m_mapper.Fill(widget, *fields);
    }

    // The order matters. Controllers come first because gears look them up by name and compare
    // their page counts; children follow, then the links between them, then the gears take effect,
    // and transitions close because their targets are found among the children.
    void BuildContent(Panel& panel, const JObject& item, const std::string& itemName, int depth) {
        if (const Ref<JArray> controllers = item.GetArray("controllers"))
            for (const Ref<JToken>& token : controllers->values()) {
                const JObject& description = token->ToObject();
                const Ref<Controller> controller = New<Controller>();
                controller->name = description.At("name").ToText().value_or("");
                if (const Ref<JArray> pages = description.GetArray("pages"))
                    for (const Ref<JToken>& page : pages->values())
                        controller->m_pages.push_back(page->ToText().value_or(""));
                // A missing "pages" and an empty list both end here, so the code below can count
                // on at least one page.
                if (controller->m_pages.empty())
                    throw FormatError(Where(itemName, "controllers") + "the controller " + controller->name +
                                      " has no page");
                // The list stays null until there is a controller to put in it, which is why it is
                // tested again before the gears are applied.
                if (!panel.m_controllers)
                    panel.m_controllers = List<Ref<Controller>>();
                panel.m_controllers.Add(controller);
            }
        struct Pending {
            Ref<Widget> child;
            Ref<JObject> description;
        };
        // Links wait here until the last child is added, because a child may name a sibling that
        // stands after it: the first child can relate to the third.
        std::vector<Pending> built;
        if (const Ref<JArray> children = item.GetArray("children"))
            for (const Ref<JToken>& token : children->values()) {
                const Ref<JObject> description = token->AsObject();
                if (!description)
                    throw FormatError(Where(itemName, "children") + "a child is not an object");
                Ref<Widget> child;
                // A child is either a use of another item, with this description as its overrides,
                // or is described in place. The named item is looked up in the same package.
                if (const Ref<JToken> source = description->Get("item")) {
                    child = Build(source->ToText().value_or(""), nullptr, description.get(), depth + 1);
                } else {
                    // A child described in place skips Build, so it gets no resourceUrl and no
                    // depth test of its own. The depth is still passed on and counts for items
                    // further in.
                    child = Create(*description, itemName, nullptr);
                    Fill(*child, *description, itemName);
                    if (const Ref<Panel> inner = Cast<Panel>(child))
                        BuildContent(*inner, *description, itemName, depth + 1);
                }
                panel.AddChild(*child);
                built.push_back({child, description});
            }
        for (const Pending& pending : built) {
            // The group is itself a child of this panel, so it can be found whatever its position
            // in the list. A name that belongs to no Group is an error.
            if (const Ref<JToken> groupName = pending.description->Get("group")) {
                const Ref<Group> owner = panel.GetChildAs<Group>(groupName->ToText().value_or(""));
                if (!owner)
                    throw FormatError(Where(itemName, "group") + "no group " + groupName->ToText().value_or(""));
                pending.child->set_group(owner);
            }
            Relate(panel, *pending.child, *pending.description, itemName);
            Gear(panel, *pending.child, *pending.description, itemName);
        }
        // Needs the gears that the loop above has registered with their controllers. Controllers
        // of nested panels are not touched here; their own BuildContent has dealt with them.
        if (panel.m_controllers)
            for (const Ref<Controller>& controller : panel.m_controllers.items())
                controller->ApplyGears(false);
        if (const Ref<JArray> transitions = item.GetArray("transitions"))
            for (const Ref<JToken>& token : transitions->values())
                AddTransition(panel, token->ToObject(), itemName);
    }

    // Reads one transition, resolving target names and field names now, so that a wrong name fails
    // while the item is built and not when the transition plays. The panel's children must already
    // be added.
    void AddTransition(Panel& panel, const JObject& description, std::string_view itemName) {
        const std::string where = Where(itemName, "transitions");
        const Ref<Transition> transition = New<Transition>();
        transition->name = description.At("name").ToText().value_or("");
        transition->m_owner = &panel;
        if (const Ref<JToken> autoPlay = description.Get("autoPlay"))
            transition->autoPlay = autoPlay->ToBool();
        if (const Ref<JToken> times = description.Get("autoPlayTimes"))
            transition->autoPlayTimes = times->ToInt();
        if (const Ref<JToken> delay = description.Get("autoPlayDelay"))
            transition->autoPlayDelay = delay->ToFloat();
        static const std::map<std::string_view, TransitionItemKind> kKinds = {
            {"Move", TransitionItemKind::Move},         {"Size", TransitionItemKind::Size},
            {"Scale", TransitionItemKind::Scale},       {"Pivot", TransitionItemKind::Pivot},
            {"Property", TransitionItemKind::Property}, {"Mark", TransitionItemKind::Mark},
        };
        if (const Ref<JArray> items = description.GetArray("items"))
            for (const Ref<JToken>& token : items->values()) {
                const JObject& itemDescription = token->ToObject();
                const Ref<TransitionItem> item = New<TransitionItem>();
                // An item without a kind is a Mark, which has a time and perhaps a label but reads
                // no values.
                const std::string kind =
                    itemDescription.Get("kind") ? itemDescription.At("kind").ToText().value_or("") : "Mark";
                const auto found = kKinds.find(kind);
                if (found == kKinds.end())
                    throw FormatError(where + "unknown kind " + kind);
                item->kind = found->second;
                if (const Ref<JToken> time = itemDescription.Get("time"))
                    item->time = time->ToFloat();
                // A negative duration becomes zero: -0.5 is stored as 0.
                if (const Ref<JToken> duration = itemDescription.Get("duration"))
                    item->duration = Mathf::Max(duration->ToFloat(), 0.0f);
                if (const Ref<JToken> label = itemDescription.Get("label"))
                    item->label = label->ToText().value_or("");
                if (const Ref<JToken> ease = itemDescription.Get("ease"))
                    item->m_ease = m_mapper.Read<EaseType>(*ease);
                // A missing or empty target means the panel itself.
                Widget* target = &panel;
                if (const Ref<JToken> targetName = itemDescription.Get("target");
                    targetName && !targetName->ToText().value_or("").empty()) {
                    const Ref<Widget> child = panel.GetChild(targetName->ToText().value_or(""));
                    if (!child)
                        throw FormatError(where + "no child " + targetName->ToText().value_or(""));
                    target = child.get();
                }
                item->m_target = target;
                // Kinds such as Move and Size read their values as a Vector2. A Property takes the
                // type of the field that it names, so a number field reads numbers.
                const ValueType* valueType = &valueTypeOf<Vector2>;
                if (item->kind == TransitionItemKind::Property) {
                    const std::string property = itemDescription.At("property").ToText().value_or("");
                    // The search starts from the target's own type, so a field of the user's class
                    // can be named too.
                    item->m_property = types::OfObject(*target).FindField(property);
                    if (!item->m_property)
                        throw FormatError(where + "no field " + property);
                    valueType = item->m_property->type;
                }
                if (item->kind != TransitionItemKind::Mark) {
                    // "from" may be left out, and m_from then keeps its initial value, while "to"
                    // is read without a test for its presence.
                    if (const Ref<JToken> from = itemDescription.Get("from"))
                        item->m_from = m_mapper.Read(*from, *valueType);
                    item->m_to = m_mapper.Read(itemDescription.At("to"), *valueType);
                }
                transition->m_items.push_back(item);
            }
        // The description may list items in any order. The sort is stable, so items with equal
        // times keep their order there: times 0.5, 0, 0.5 become the second, the first, the third.
        std::stable_sort(transition->m_items.begin(), transition->m_items.end(),
                         [](const Ref<TransitionItem>& a, const Ref<TransitionItem>& b) { return a->time < b->time; });
        if (!panel.m_transitions)
            panel.m_transitions = List<Ref<Transition>>();
        panel.m_transitions.Add(transition);
        if (transition->autoPlay) {
            // The listener holds the transition weakly, so it does not prolong its life, and does
            // nothing once the transition is gone. It also tests autoPlay again, so code that
            // clears the flag after the build prevents the start.
            const Weak<Transition> weak(transition);
            panel.onAddedToStage().AddAction([weak] {
                if (const Ref<Transition> played = weak.Lock(); played && played->autoPlay)
                    played->Play(played->autoPlayTimes, played->autoPlayDelay);
            });
        }
    }

    // Ties one child to the panel or to a sibling. It runs after the siblings are added, as
    // GetChild could not find a later one otherwise.
    void Relate(Panel& panel, Widget& child, const JObject& description, std::string_view itemName) {
        static const std::map<std::string_view, Relation> kRelations = {
            {"LeftToLeft", Relation::LeftToLeft},
            {"LeftToRight", Relation::LeftToRight},
            {"CenterToCenter", Relation::CenterToCenter},
            {"RightToLeft", Relation::RightToLeft},
            {"RightToRight", Relation::RightToRight},
            {"TopToTop", Relation::TopToTop},
            {"TopToBottom", Relation::TopToBottom},
            {"MiddleToMiddle", Relation::MiddleToMiddle},
            {"BottomToTop", Relation::BottomToTop},
            {"BottomToBottom", Relation::BottomToBottom},
            {"Width", Relation::Width},
            {"Height", Relation::Height},
            {"Size", Relation::Size},
        };
        const Ref<JArray> relations = description.GetArray("relations");
        if (!relations)
            return;
        for (const Ref<JToken>& token : relations->values()) {
            const JObject& relation = token->ToObject();
            // A relation without a target, or with an empty one, refers to the panel around the
            // child.
            const std::string targetName = relation.Get("target") ? relation.At("target").ToText().value_or("") : "";
            Widget* target = &panel;
            if (!targetName.empty()) {
                const Ref<Widget> sibling = panel.GetChild(targetName);
                if (!sibling)
                    throw FormatError(Where(itemName, "relations") + "no child " + targetName);
                // The pointer outlasts the local reference: BuildContent still holds the sibling
                // in its list of built children.
                target = sibling.get();
            }
            const std::string kind = relation.At("relation").ToText().value_or("");
            const auto found = kRelations.find(kind);
            if (found == kRelations.end())
                throw FormatError(Where(itemName, "relations") + "unknown relation " + kind);
            child.AddRelation(*target, found->second);
        }
    }

    // Makes a child's property follow the page of a controller. The controllers of the panel must
    // already be there with their pages.
    void Gear(Panel& panel, Widget& child, const JObject& description, std::string_view itemName) {
        const Ref<JArray> gears = description.GetArray("gears");
        if (!gears)
            return;
        for (const Ref<JToken>& token : gears->values()) {
            const JObject& gearDescription = token->ToObject();
            const std::string controllerName = gearDescription.At("controller").ToText().value_or("");
            const Ref<Controller> controller = panel.GetController(controllerName);
            if (!controller)
                throw FormatError(Where(itemName, "gears") + "no controller " + controllerName);
            // The full name is needed because inside this class plain Gear means the method.
            const Ref<Toolkit::Gear> gear = New<Toolkit::Gear>();
            gear->m_owner = &child;
            const std::string property =
                gearDescription.Get("property") ? gearDescription.At("property").ToText().value_or("") : "visible";
            const Ref<JArray> values = gearDescription.GetArray("values");
            // Values match pages by position, so a controller with three pages needs exactly
            // three, in page order. Checking this here lets the two lists be indexed alike later.
            if (!values || values->Count() != controller->pageCount())
                throw FormatError(Where(itemName, "gears") + "a gear needs one value for each page of " +
                                  controllerName);
            // Visibility, the default property, is not written through a field: the gear is marked
            // with m_hides and stores booleans. With the pages "closed" and "open", the values
            // false and true belong to the first and the second.
            if (property == "visible") {
                gear->m_hides = true;
                for (const Ref<JToken>& value : values->values())
                    gear->m_values.push_back(Variant(value->ToBool()));
            } else {
                gear->m_property = types::OfObject(child).FindField(property);
                if (!gear->m_property)
                    throw FormatError(Where(itemName, "gears") + "no field " + property);
                // The values are converted once, to the type of the field.
                for (const Ref<JToken>& value : values->values())
                    gear->m_values.push_back(m_mapper.Read(*value, *gear->m_property->type));
            }
            if (const Ref<JToken> duration = gearDescription.Get("duration"))
                gear->m_duration = duration->ToFloat();
            // The gear is shared by the controller and the child, and is listed with both only
            // when it is complete.
            controller->m_gears.push_back(gear);
            child.m_gears.push_back(gear);
        }
    }

    Package& m_package;
    JsonMapper& m_mapper;
};

Package::Package() : m_contents(std::make_unique<PackageContents>()) {}

// Defined here because deleting the contents needs the complete PackageContents type, whose header
// this file includes.
Package::~Package() = default;

// A name that is already registered gives back the existing package, and the new loader is
// ignored. On failure the result is null and the registry is unchanged, so the same name can be
// tried again.
Ref<Package> Package::AddWithLoader(const std::string& packageName, ResourceLoader loader) {
    auto& packages = Packages();
    if (const auto found = packages.find(packageName); found != packages.end())
        return found->second;
    const Ref<Package> package = Ref<Package>::Adopt(new Package());
    package->name = packageName;
    package->m_contents->loader = std::move(loader);
    // For a package called Shop the loader is asked for "Shop_desc" with ".json". Going through
    // LoadAsset records the description with the other assets, so Remove treats it like them.
    const Ref<TextAsset> description =
        Cast<TextAsset>(package->m_contents->LoadAsset(packageName + "_desc", ".json", TypeOf<TextAsset>()));
    // Also true when the loader returned something that is not a TextAsset.
    if (!description) {
        logging::Error("the package " + packageName + " has no description " + packageName + "_desc");
        return nullptr;
    }
    try {
        const Ref<JObject> root = JObject::Parse(description->text());
        package->m_contents->items = root->GetObject("items");
        package->m_contents->images = root->GetObject("images");
        // Only "items" is required. A package may lack "images", and GetImageByUrl tests for that.
        if (!package->m_contents->items)
            throw FormatError("no items");
    } catch (const std::exception& error) {
        logging::Error("the package " + packageName + " cannot be read: " + error.what());
        return nullptr;
    }
    packages.emplace(packageName, package);
    return package;
}

Ref<Package> Package::Add(const std::string& packageName,
                          const Delegate<Ref<Object>(std::string, std::string, Type)>& loader) {
    // The lambda keeps its own copy of the delegate, because the package calls it again whenever
    // an asset is first needed, long after this function has returned.
    return AddWithLoader(packageName, [loader](const std::string& resName, const std::string& extension, Type type,
                                               DestroyMethod& destroyMethod) {
        // With None, Remove drops the references but does not unload the assets.
        destroyMethod = DestroyMethod::None;
        return loader ? loader(resName, extension, type) : nullptr;
    });
}

void Package::Remove(const std::string& packageName) {
    auto& packages = Packages();
    const auto found = packages.find(packageName);
    if (found == packages.end())
        return;
    // Holds the package while its entry is erased, since the map's reference may be the last one
    // and the contents are still needed below.
    const Ref<Package> package = found->second;
    packages.erase(found);
    // Unloading comes before the lists are cleared, as they are what names the assets. Someone who
    // still holds the package keeps its description, but its caches are empty.
    for (const auto& [asset, method] : package->m_contents->assets)
        if (method != DestroyMethod::None && asset)
            Resources::UnloadAsset(asset);
    package->m_contents->assets.clear();
    package->m_contents->assetsByFile.clear();
    package->m_contents->loadedImages.clear();
}

Ref<Package> Package::GetByName(const std::string& packageName) {
    const auto found = Packages().find(packageName);
    return found == Packages().end() ? nullptr : found->second;
}

// The outermost call of a build. Exceptions from the builder stop here, and the references to a
// half-built tree are released as they pass. A null userClass means the class that the item's type
// names.
Ref<Widget> Package::CreateObject(const std::string& packageName, const std::string& itemName, Type userClass) {
    const Ref<Package> package = GetByName(packageName);
    if (!package) {
        logging::Error("no package " + packageName + " for the item " + itemName);
        return nullptr;
    }
    try {
        // The builder keeps a reference to this mapper, so it must live until Build returns.
        JsonMapper mapper(JsonMapper::Mode::Strict);
        return ItemBuilder(*package, mapper).Build(itemName, userClass, nullptr, 0);
    } catch (const std::exception& error) {
        logging::Error("the item " + itemName + " of the package " + packageName + " cannot be made: " + error.what());
        return nullptr;
    }
}

namespace {

bool SplitUrl(std::string_view url, std::string& packageName, std::string& itemName) {
    constexpr std::string_view kScheme = "ui://";
    if (!url.starts_with(kScheme))
        return false;
    url.remove_prefix(kScheme.size());
    const size_t slash = url.find('/');
    if (slash == std::string_view::npos)
        return false;
    packageName = std::string(url.substr(0, slash));
    itemName = std::string(url.substr(slash + 1));
    return !packageName.empty() && !itemName.empty();
}

} // namespace

Ref<Widget> Package::CreateObjectFromUrl(const std::string& url) {
    std::string packageName;
    std::string itemName;
    // Just the form of the URL is judged here. An unknown package or item is logged by
    // CreateObject.
    if (!SplitUrl(url, packageName, itemName)) {
        logging::Error("not a package URL: " + url);
        return nullptr;
    }
    return CreateObject(packageName, itemName);
}

// A malformed URL, an unknown package and a missing image give null without a log entry; Loader
// shows this as loadFailed. An image entry that cannot be read is logged.
Ref<TextureRegion> Package::GetImageByUrl(const std::string& url) {
    std::string packageName;
    std::string itemName;
    // The condition runs first and fills packageName before GetByName reads it.
    const Ref<Package> package = SplitUrl(url, packageName, itemName) ? GetByName(packageName) : nullptr;
    if (!package || !package->m_contents->images)
        return nullptr;
    PackageContents& contents = *package->m_contents;
    // Callers that ask for the same image share one region, so a change to it reaches them
    // together.
    if (const auto found = contents.loadedImages.find(itemName); found != contents.loadedImages.end())
        return found->second;
    const Ref<JObject> image = contents.images->GetObject(itemName);
    if (!image)
        return nullptr;
    try {
        JsonMapper mapper(JsonMapper::Mode::Strict);
        const std::string file = image->At("file").ToText().value_or("");
        // Images that name the same file share one texture through the asset cache: two icons with
        // different rects in one sheet load it once.
        const Ref<Texture2D> texture = Cast<Texture2D>(contents.LoadAsset(file, ".png", TypeOf<Texture2D>()));
        if (!texture)
            return nullptr;
        const Ref<JToken> rect = image->Get("rect");
        const Ref<TextureRegion> region =
            rect ? New<TextureRegion>(*texture, mapper.Read<Rect>(*rect)) : New<TextureRegion>(*texture);
        if (const Ref<JToken> grid = image->Get("sliceGrid"))
            region->sliceGrid = mapper.Read<Rect>(*grid);
        // Stored only after the slice grid has been read, so a region with an unreadable grid
        // never enters the cache.
        contents.loadedImages.emplace(itemName, region);
        return region;
    } catch (const std::exception& error) {
        logging::Error("the image " + itemName + " of the package " + packageName + " cannot be read: " + error.what());
        return nullptr;
    }
}

// Looks among the items and not the images. The branch does not alter the answer, because Item
// falls back to the plain version.
bool Package::HasItem(const std::string& itemName) const {
    return m_contents->Item(itemName) != nullptr;
}

// Gives null when the item is missing or has no "file".
Ref<Object> Package::GetItemAsset(const std::string& itemName) {
    const Ref<JObject> sounds = m_contents->items ? m_contents->items->GetObject(itemName) : nullptr;
    if (!sounds || !sounds->Get("file"))
        return nullptr;
    // No type is asked for, so what comes back is the loader's choice, or whatever the cache
    // already holds under that file name.
    return m_contents->LoadAsset(sounds->At("file").ToText().value_or(""), "", nullptr);
}

} // namespace Toolkit
