package android.provider;

import android.net.Uri;

/** Stands in for the media store's names: its columns and the images' table. */
public final class MediaStore {
    public interface MediaColumns {
        String DISPLAY_NAME = "_display_name";
        String MIME_TYPE = "mime_type";
        String RELATIVE_PATH = "relative_path";
        String IS_PENDING = "is_pending";
    }

    public static final class Images {
        public static final class Media implements MediaColumns {
            public static final Uri EXTERNAL_CONTENT_URI = new Uri() {
                @Override
                public String toString() {
                    return "content://media/external/images/media";
                }
            };
        }
    }
}
