// The XML tree: tags, dotted paths, attributes, the document's life and the
// stored form of texts. Reading and writing live in kemxml_read.cpp and kemxml_write.cpp.
#include "kem3/framework/kemxml.h"

#include <algorithm>
#include <exception>

#include "kem3/framework/kemutil.h"
#include "kem3/framework/kemxml_text.h"
#include "platform/exception_handler.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/lists.h"
#include "platform/streams.h"
#include "platform/sysutils.h"
#include "platform/unicode_convert.h"

// ---- TKemXmlTag

TKemXmlTag::TKemXmlTag(TKemXml* Owner, std::string_view Name) : Name(Name), FOwner(Owner) {
  // The data block is sized from the owner's TagDataSize and zero-filled; a tag without an owner,
  // or whose owner's size is 0, has no block and Data() gives nil.
  if (FOwner && FOwner->TagDataSize() > 0) FData.assign(static_cast<size_t>(FOwner->TagDataSize()), 0);
}

TKemXmlTag::~TKemXmlTag() = default;

void TKemXmlTag::CheckIndex(int Index) const {
  // Every index check goes through here: DeleteChild, GetChild, the moves and ExtractChild raise
  // through ListIndexError, while RemoveChild checks for itself and returns nothing.
  if (Index < 0 || Index >= GetChildCount()) ListIndexError(Index);
}

void TKemXmlTag::ZeroData() {
  // A tag that got no block when made, but whose owner now asks for one, gets a zero-filled block
  // here; otherwise the existing bytes are zeroed and the size stays.
  if (FData.empty() && FOwner && FOwner->TagDataSize() > 0)
    FData.assign(static_cast<size_t>(FOwner->TagDataSize()), 0);
  else
    std::fill(FData.begin(), FData.end(), 0);
}

void TKemXmlTag::SetOwnerDeep(TKemXml* Owner) {
  // The whole subtree takes the new owner, so later changes below it count in that document; the
  // data blocks keep their sizes.
  FOwner = Owner;
  for (auto& child : FChildren) child->SetOwnerDeep(Owner);
}

void TKemXmlTag::Changed() {
  // Only a tag in its document's tree counts: one taken out of it may outlive the document.
  const TKemXmlTag* top = this;
  while (top->FParent) top = top->FParent;
  if (FOwner && top->Name == kXmlRootName) FOwner->FChangeCount++;
}

void TKemXmlTag::Assign(const TKemXmlTag& Source) {
  // Assigning a tag to itself returns before counting a change.
  if (&Source == this) return;
  // One change is counted before the copy, even when the result equals what was there.
  Changed();
  // The source may lie below this tag: copy it whole before anything here goes.
  auto copy = std::make_unique<TKemXmlTag>(FOwner, Source.Name);
  copy->Text = Source.Text;
  copy->Attributes.Assign(Source.Attributes);
  for (const auto& child : Source.FChildren) {
    auto sub = std::make_unique<TKemXmlTag>(FOwner, String());
    sub->Assign(*child);
    copy->AddChild(std::move(sub));
  }
  // Taken out before the clear below, because Source may be a descendant that FChildren.clear()
  // frees.
  const std::vector<std::uint8_t> data = Source.FData;
  FChildren.clear();
  std::fill(FData.begin(), FData.end(), 0);
  Name = copy->Name;
  Text = copy->Text;
  // Only the shorter length is copied: an own block of 8 bytes with a source block of 4 keeps
  // bytes 4 to 7 at zero; an empty own block takes the source's size.
  if (!data.empty()) {
    if (FData.empty()) FData.assign(data.size(), 0);
    std::copy_n(data.begin(), std::min(FData.size(), data.size()), FData.begin());
  }
  Attributes.Assign(copy->Attributes);
  // AddChild made the copy the parent of these tags, so they are pointed back at this tag before
  // they move over.
  for (auto& child : copy->FChildren) child->FParent = this;
  FChildren = std::move(copy->FChildren);
}

TKemXmlTags TKemXmlTag::Clear(bool FreeChildren, bool KeepData) {
  // A change is counted only when there were children; zeroing the data block counts none.
  if (!FChildren.empty()) Changed();
  TKemXmlTags detached;
  if (FreeChildren) {
    FChildren.clear();
  } else {
    detached = std::move(FChildren);
    FChildren.clear();
    // Detached children lose their parent, so their later changes no longer reach the document's
    // count.
    for (auto& child : detached) child->FParent = nullptr;
  }
  if (!KeepData) ZeroData();
  return detached;
}

int TKemXmlTag::AddChild(TKemXmlTagPtr Tag) {
  // Tag must not be null. A tag from another document, or one without a document, moves its whole
  // subtree to this owner.
  Tag->FParent = this;
  if (Tag->FOwner != FOwner) Tag->SetOwnerDeep(FOwner);
  // Most tags of the contents file hold a few children: room for them at once.
  if (FChildren.empty()) FChildren.reserve(4);
  FChildren.push_back(std::move(Tag));
  Changed();
  return GetChildCount() - 1;
}

TKemXmlTag* TKemXmlTag::AddTag(const String& Name, const String& AttributeText) {
  // For "a=1;b=2", each pass cuts "a=1" off the rest, then "a" off the pair, leaving "1" as the
  // value. The attributes are added while the tag is outside the tree, so only the AddChild below
  // counts a change.
  auto tag = std::make_unique<TKemXmlTag>(FOwner, Name);
  String rest = AttributeText;
  while (!rest.empty()) {
    String pair = CutToken(rest, ';');
    String name = CutToken(pair, '=');
    tag->AddAttr(name, pair);
  }
  TKemXmlTag* result = tag.get();
  AddChild(std::move(tag));
  return result;
}

void TKemXmlTag::AddAttr(const String& Name, const String& Value) {
  Attributes.Append(Name, Value);
  Changed();
}

void TKemXmlTag::WriteAttr(const String& Name, const String& Value) {
  // Writing the value an attribute already has counts no change; an empty value deletes it, so
  // WriteAttr cannot store an empty value on an existing name.
  int index = Attributes.IndexOfName(Name);
  if (index < 0) {
    AddAttr(Name, Value);
  } else if (Value.empty()) {
    Attributes.Delete(index);
    Changed();
  } else if (Attributes.Value(index) != Value) {
    Attributes.SetValueFromIndex(index, Value);
    Changed();
  }
}

void TKemXmlTag::DeleteAttr(const String& Name) {
  int index = Attributes.IndexOfName(Name);
  if (index < 0) return;
  Attributes.Delete(index);
  Changed();
}

String TKemXmlTag::ReadAttr(const String& Name, const String& Default) const {
  int index = Attributes.IndexOfName(Name);
  // A present attribute with an empty value gives "", not Default.
  return index < 0 ? Default : String(Attributes.Value(index));
}

String TKemXmlTag::ReadPathAttr(const String& Path, const String& Name, const String& Default) const {
  const TKemXmlTag* tag = FindPath(Path);
  return tag ? tag->ReadAttr(Name, Default) : Default;
}

TKemXmlTag* TKemXmlTag::FindPath(const String& Path, bool Create) {
  // "" returns this tag. For "a.b" where only "a" exists, Create appends "b" under "a" through
  // AddTag, which counts a change.
  TKemXmlTag* current = this;
  String rest = Path;
  while (!rest.empty()) {
    String component = CutToken(rest, '.');
    TKemXmlTag* found = nullptr;
    for (const auto& child : current->FChildren) {
      if (SameText(child->Name, component)) {
        found = child.get();
        break;
      }
    }
    if (!found) {
      if (!Create) return nullptr;
      found = current->AddTag(component);
    }
    current = found;
  }
  return current;
}

const TKemXmlTag* TKemXmlTag::FindPath(const String& Path) const {
  // With Create false the walk adds nothing, so the const tag is only read.
  return const_cast<TKemXmlTag*>(this)->FindPath(Path, false);
}

std::vector<TKemXmlTag*> TKemXmlTag::FindAll(const String& Name) const {
  // Only direct children are searched, not the whole subtree.
  std::vector<TKemXmlTag*> found;
  for (const auto& child : FChildren)
    if (SameText(child->Name, Name)) found.push_back(child.get());
  return found;
}

TKemXmlTags TKemXmlTag::RemoveChild(int Index, bool FreeSubTags) {
  // Unlike DeleteChild, a bad index is silently ignored.
  if (Index < 0 || Index >= GetChildCount()) return {};
  TKemXmlTagPtr child = ExtractChild(Index);
  // ExtractChild has already counted the change, and the child is outside the tree by now, so its
  // Clear counts nothing. The child itself is freed when this returns; only its children can come
  // back.
  return child->Clear(FreeSubTags, false);
}

void TKemXmlTag::DeleteChild(int Index) {
  CheckIndex(Index);
  // The returned pointer is dropped, which frees the child and its subtree.
  ExtractChild(Index);
}

void TKemXmlTag::RemoveComments() {
  // Walks backwards so a removal does not shift the children still to be visited. A comment is
  // removed with its contents and is never searched.
  for (int i = GetChildCount() - 1; i >= 0; --i) {
    if (FChildren[static_cast<size_t>(i)]->IsComment())
      RemoveChild(i, true);
    else
      FChildren[static_cast<size_t>(i)]->RemoveComments();
  }
}

void TKemXmlTag::MoveChild(int CurIndex, int NewIndex) {
  // Equal indices return before any check, so even an out-of-range pair raises nothing. NewIndex
  // counts after the removal: A,B,C with MoveChild(0,2) gives B,C,A.
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  TKemXmlTagPtr child = std::move(FChildren[static_cast<size_t>(CurIndex)]);
  FChildren.erase(FChildren.begin() + CurIndex);
  FChildren.insert(FChildren.begin() + NewIndex, std::move(child));
  Changed();
}

void TKemXmlTag::MoveChildTo(int Index, TKemXmlTag* NewParent) {
  CheckIndex(Index);
  // A tag cannot go below itself: that would cut the subtree off the document.
  for (const TKemXmlTag* up = NewParent; up; up = up->FParent)
    if (up == FChildren[static_cast<size_t>(Index)].get())
      throw EInvalidOperation("A tag cannot become a child of its own subtree");
  // ExtractChild counts a change here, and AddChild counts one in NewParent's document, switching
  // the owner if it differs.
  NewParent->AddChild(ExtractChild(Index));
}

void TKemXmlTag::ExchangeChildren(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FChildren[static_cast<size_t>(Index1)], FChildren[static_cast<size_t>(Index2)]);
  // The swap of equal indices does nothing, so no change is counted.
  if (Index1 != Index2) Changed();
}

TKemXmlTagPtr TKemXmlTag::ExtractChild(int Index) {
  CheckIndex(Index);
  TKemXmlTagPtr child = std::move(FChildren[static_cast<size_t>(Index)]);
  FChildren.erase(FChildren.begin() + Index);
  // With its parent gone, the child's Changed no longer reaches the pseudo-root.
  child->FParent = nullptr;
  Changed();
  return child;
}

TKemXmlTag* TKemXmlTag::GetChild(int Index) const {
  CheckIndex(Index);
  return FChildren[static_cast<size_t>(Index)].get();
}

int TKemXmlTag::GetIndex() const {
  // Linear search by identity among the siblings.
  if (Name == kXmlRootName || !FParent) return -1;
  const auto& siblings = FParent->FChildren;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

// ---- TKemXml

TKemXml::TKemXml(const String& FileName, int TagDataSize, bool DeclarationOptional, int BufferSize)
    : FBufferSize(std::max(2, BufferSize / 2 * 2)),
      FDeclarationOptional(DeclarationOptional),
      FTagDataSize(std::max(0, TagDataSize)) {
  // The root must exist before loading, because both Parse and CreateDefault fill it.
  FRoot = std::make_unique<TKemXmlTag>(this, String(kXmlRootName));
  try {
    if (!FileName.empty() && FileExists(FileName))
      LoadFromFile(FileName);
    else
      CreateDefault();
  } catch (...) {
    // Anything that escapes the load leaves the default document instead.
    CreateDefault();
  }
}

TKemXml::~TKemXml() = default;

void TKemXml::Clear() {
  // A change is counted even when the tree is already empty. Tags are freed before the arena that
  // holds the blocks of read tags is released.
  FChangeCount++;
  FRoot->Clear(true, false);
  FArena.Release();
  FExpectDeclaration = !FDeclarationOptional;
}

void TKemXml::CreateDefault() {
  FFileName.clear();
  FFileDir.clear();
  // File name and folder are emptied first, so a default document is not tied to any file.
  Clear();
  TKemXmlTag* declaration = FRoot->AddTag(String(kXmlDeclarationName));
  declaration->AddAttr("version", "1.0");
  declaration->AddAttr("encoding", FEncoding == xeUtf8 ? "utf-8" : "iso-8859-1");
  // The declaration is already in place, so none is expected from a read.
  FExpectDeclaration = false;
}

void TKemXml::LoadFromFile(const String& FileName) {
  FFileName = FileName;
  FFileDir = ExtractFilePath(FileName);
  try {
    LoadFromString(ReadFileBytes(FileName));
  } catch (const Exception&) {
    // After a failure the name is empty again, through CreateDefault, and ReadComplete is false
    // while ReadFault stays xfNone. The exception is reported, not raised, so the caller goes on.
    CreateDefault();
    FReadComplete = false;
    FReadFault = TKemXmlFault();
    HandleEventException(this, std::current_exception());
  }
}

void TKemXml::LoadFromStream(TStream& Stream) {
  const std::int64_t size = Stream.Size();
  String bytes;
  if (size > 0) {
    Stream.SetPosition(0);
    // The whole stream in blocks of the buffer size; what does not arrive is not there.
    bytes.resize(static_cast<size_t>(size));
    // A stream of 100000 bytes with a buffer of 65536 is read in two blocks, 65536 and 34464. A
    // short or failed read ends the loop, and the bytes are cut to what arrived.
    const auto block = static_cast<size_t>(FBufferSize);
    size_t done = 0;
    while (done < bytes.size()) {
      const std::int64_t got =
          Stream.Read(bytes.data() + done, static_cast<std::int64_t>(std::min(block, bytes.size() - done)));
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    bytes.resize(done);
  }
  Parse(bytes);
}

void TKemXml::LoadFromString(std::string_view Bytes) { Parse(Bytes); }

namespace {

// The blocks a save is made and compared in.
constexpr size_t kSaveBlock = 1 << 20;

}  // namespace

bool TKemXml::FileHoldsWritten(const String& FileName) const {
  // Thrown at the first block that differs: the rest need not be made.
  struct TDiffers {};
  try {
    TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
    const std::int64_t size = file.Size();
    std::int64_t compared = 0;
    std::string read;
    String block;
    // Each block the writer makes is compared against the next bytes of the file. Output longer
    // than the file throws at once; shorter output leaves compared below size and gives false.
    kemxml::TOutBuffer out(block, kSaveBlock, [&](std::string_view bytes) {
      const auto count = static_cast<std::int64_t>(bytes.size());
      if (compared + count > size) throw TDiffers();
      read.resize(bytes.size());
      if (file.Read(read.data(), count) != count || std::string_view(read) != bytes) throw TDiffers();
      compared += count;
    });
    WriteTo(out);
    return compared == size;
  } catch (const TDiffers&) {
    return false;
  } catch (const Exception&) {
    // A file that cannot be opened or read counts as different, so the save goes ahead.
    return false;
  }
}

void TKemXml::SaveToFile(const String& FileName) const {
  // A save that would change nothing leaves the file alone: the bar saves its
  // contents at every start, mostly to write what it has just read, and reading
  // costs far less than writing and flushing a new file.
  if (FileExists(FileName) && FileHoldsWritten(FileName)) return;
  TAtomicFileWriter file(FileName);
  String block;
  kemxml::TOutBuffer out(block, kSaveBlock, [&file](std::string_view bytes) { file.Write(bytes); });
  // Commit comes only after WriteTo returns; if the writer raises, it is never reached.
  WriteTo(out);
  file.Commit();
}

// Unlike SaveToFile, the whole output is built in memory before it is written.
void TKemXml::SaveToStream(TStream& Stream) const { Stream.WriteBytes(SaveToString()); }

String TKemXml::EncodeText(std::string_view Text) const {
  String out;
  // Room for the text plus an eighth: 80 bytes start with 90. The buffer grows when references
  // need more, and Finish cuts it to what was written.
  kemxml::TOutBuffer buffer(out, Text.size() + Text.size() / 8);
  kemxml::PutEncoded(buffer, Text, FEncoding, kemxml::tkText);
  buffer.Finish();
  return out;
}

String TKemXml::DecodeText(std::string_view Stored) const {
  String out;
  // Stored bytes that are neither ASCII in ISO-8859-1 nor valid UTF-8 are converted from ANSI
  // before their references are decoded.
  kemxml::AppendDecoded(out, Stored, FEncoding);
  return out;
}
