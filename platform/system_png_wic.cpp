// PNG through the Windows Imaging Component: a PNG encoder over a stream in
// memory, so that the caller's own writer puts the bytes in the file.
#include "platform/platform.h"
// platform.h brings windows.h, which the COM headers build on.
#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/system_png.h"

namespace {

// Holds one COM reference and gives it back when it goes.
template <class Interface>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  Interface** out() { return &pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

// COM for this thread, for as long as the encoding lasts. A thread that has
// COM in the other mode already can use it as it is.
class ComForThisThread {
 public:
  ComForThisThread() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ComForThisThread(const ComForThisThread&) = delete;
  ComForThisThread& operator=(const ComForThisThread&) = delete;
  ~ComForThisThread() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  HRESULT result() const { return result_ == RPC_E_CHANGED_MODE ? S_OK : result_; }

 private:
  HRESULT result_;
};

std::string failure(const char* step, HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return std::string("the system's PNG encoder failed at ") + step + " (HRESULT " + code + ")";
}

// The bytes the stream holds, from its start.
HRESULT copyStream(IStream* stream, std::string& bytes) {
  STATSTG stat{};
  HRESULT result = stream->Stat(&stat, STATFLAG_NONAME);
  if (FAILED(result)) return result;
  LARGE_INTEGER start{};
  result = stream->Seek(start, STREAM_SEEK_SET, nullptr);
  if (FAILED(result)) return result;
  bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ULONG read = 0;
    const ULONG wanted = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    result = stream->Read(bytes.data() + done, wanted, &read);
    if (FAILED(result)) return result;
    if (read == 0) return E_UNEXPECTED;  // shorter than it said
    done += read;
  }
  return S_OK;
}

}  // namespace

std::string encodePngWithSystem(int width, int height, const std::uint8_t* rgb, std::string& png) {
  const ComForThisThread com;
  if (FAILED(com.result())) return failure("CoInitializeEx", com.result());
  Held<IWICImagingFactory> factory;
  HRESULT result =
      CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                       IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()));
  if (FAILED(result)) return failure("CoCreateInstance(WICImagingFactory)", result);
  Held<IStream> stream;
  result = CreateStreamOnHGlobal(nullptr, TRUE, stream.out());
  if (FAILED(result)) return failure("CreateStreamOnHGlobal", result);
  Held<IWICBitmapEncoder> encoder;
  result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out());
  if (FAILED(result)) return failure("CreateEncoder(PNG)", result);
  result = encoder->Initialize(stream.get(), WICBitmapEncoderNoCache);
  if (FAILED(result)) return failure("IWICBitmapEncoder::Initialize", result);

  Held<IWICBitmapFrameEncode> frame;
  Held<IPropertyBag2> options;
  result = encoder->CreateNewFrame(frame.out(), options.out());
  if (FAILED(result)) return failure("CreateNewFrame", result);
  result = frame->Initialize(options.get());
  if (FAILED(result)) return failure("IWICBitmapFrameEncode::Initialize", result);
  result = frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height));
  if (FAILED(result)) return failure("SetSize", result);
  // 24bppBGR is the format every PNG encoder of WIC takes as it is; the
  // encoder answers the format it will take instead when it does not.
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  result = frame->SetPixelFormat(&format);
  if (FAILED(result)) return failure("SetPixelFormat", result);
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
    return failure("SetPixelFormat (24-bit BGR refused)", E_FAIL);

  const std::size_t row = static_cast<std::size_t>(width) * 3;
  std::vector<BYTE> bgr(row * static_cast<std::size_t>(height));
  for (std::size_t at = 0; at < bgr.size(); at += 3) {
    bgr[at] = rgb[at + 2];
    bgr[at + 1] = rgb[at + 1];
    bgr[at + 2] = rgb[at];
  }
  result = frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(row),
                              static_cast<UINT>(bgr.size()), bgr.data());
  if (FAILED(result)) return failure("WritePixels", result);
  result = frame->Commit();
  if (FAILED(result)) return failure("IWICBitmapFrameEncode::Commit", result);
  result = encoder->Commit();
  if (FAILED(result)) return failure("IWICBitmapEncoder::Commit", result);
  result = copyStream(stream.get(), png);
  if (FAILED(result)) return failure("reading the encoded stream", result);
  return {};
}
