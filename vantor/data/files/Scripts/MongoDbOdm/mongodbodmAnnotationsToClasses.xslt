<?xml version="1.0" encoding="UTF-8"?>
<!-- MongoDbOdm importer: the syntax-tree XML of one PHP source to its "mongodbodm-classes" piece.

     Parameter: file, the source's path (named in messages).

     Reads the doc-block annotations and PHP 8 attributes of Doctrine\ODM\MongoDB\Mapping\Annotations
     by their full names, which the parser resolved through the file's namespace and use imports.
     Documents (GridFS files, views and query results too, with their document-kind) are "entity"
     classes and embedded documents "embeddable" ones; references become "association" members and
     embeds (a file's metadata too) "embedded" members. Classes and members carry their line. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:include href="../Common/phpAnnotations.xslt"/>

  <xsl:param name="file" select="''"/>
  <!-- "true" when the importer declared the promoted constructor parameters with attributes as
       properties, which the stylesheet then reads as the properties they are. -->
  <xsl:param name="promoted-declared" select="''"/>

  <xsl:variable name="mapping" select="'Doctrine\ODM\MongoDB\Mapping\Annotations\'"/>
  <xsl:variable name="class-kinds" select="'|Document|EmbeddedDocument|MappedSuperclass|File|View|QueryResultDocument|'"/>
  <!-- A class that only its doc block maps as a document of any kind (its attribute groups as none):
       only the ODM's annotation driver maps it, which reads the doc blocks. -->
  <xsl:key name="doc-block-class" use="generate-id()"
           match="class[annotations[not(@group-begin = '#[')]/annotation[contains('|Document|EmbeddedDocument|MappedSuperclass|File|View|QueryResultDocument|',
                          concat('|', substring-after(@full-name, 'Doctrine\ODM\MongoDB\Mapping\Annotations\'), '|'))]]
                       [not(annotations[@group-begin = '#[']/annotation[contains('|Document|EmbeddedDocument|MappedSuperclass|File|View|QueryResultDocument|',
                          concat('|', substring-after(@full-name, 'Doctrine\ODM\MongoDB\Mapping\Annotations\'), '|'))])]"/>

  <!-- ODM 1's field annotations of one type each (@Date for @Field(type="date")), which ODM 2 no
       longer has: their types. -->
  <!-- The constants of Doctrine\ODM\MongoDB\Types\Type and the type names they hold. -->
  <xsl:variable name="type-constants"
                select="concat('|ID:id|INTID:int_id|CUSTOMID:custom_id|BOOL:bool|BOOLEAN:boolean|INT:int|INTEGER:integer|FLOAT:float',
                               '|STRING:string|DATE:date|DATE_IMMUTABLE:date_immutable|KEY:key|TIMESTAMP:timestamp|BINDATA:bin',
                               '|BINDATAFUNC:bin_func|BINDATABYTEARRAY:bin_bytearray|BINDATAUUID:bin_uuid|BINDATAUUIDRFC4122:bin_uuid_rfc4122',
                               '|BINDATAMD5:bin_md5|BINDATACUSTOM:bin_custom|HASH:hash|COLLECTION:collection|OBJECTID:object_id|RAW:raw',
                               '|DECIMAL128:decimal128|')"/>
  <xsl:variable name="typed-fields" select="'|Bin:bin|BinCustom:bin_custom|BinFunc:bin_func|BinMD5:bin_md5|BinUUID:bin_uuid|Boolean:boolean|Collection:collection|Date:date|Float:float|Hash:hash|Int:int|Key:key|ObjectId:object_id|Raw:raw|String:string|Timestamp:timestamp|'"/>

  <!-- The fields of a GridFS file: their stored names and types. -->
  <xsl:variable name="file-fields" select="'|Filename:filename:string|Length:length:int|ChunkSize:chunkSize:int|UploadDate:uploadDate:date|'"/>

  <xsl:template match="/">
    <mongodbodm-classes file="{$file}">
      <xsl:variable name="mapped" select="//class[annotations/annotation[contains($class-kinds, concat('|', substring-after(@full-name, $mapping), '|'))]]"/>
      <xsl:apply-templates select="$mapped"/>
      <!-- A class without a mapping annotation is no document, but the ODM's annotation driver reads
           the mapped properties a subclass inherits from it (its private ones are none of the
           subclass's) as the subclass's own: it lends them as a mapped superclass does. -->
      <xsl:apply-templates select="//class[string(@type) = ''][not(annotations/annotation[contains($class-kinds, concat('|', substring-after(@full-name, $mapping), '|'))])]
                                   [variable[not(contains(translate(concat(' ', normalize-space(concat(@list-declaration, substring-before(@content-before, concat('$', @name)))), ' '), 'PRIVATE', 'private'), ' private '))]
                                            /annotations/annotation[starts-with(@full-name, $mapping)]]">
        <xsl:with-param name="unmapped" select="true()"/>
      </xsl:apply-templates>
      <!-- A trait whose properties carry mappings, or that uses traits: the class using it maps them
           as its own, as the ODM's drivers read a class's properties. -->
      <xsl:apply-templates select="//class[@type = 'trait'][variable/annotations/annotation[starts-with(@full-name, $mapping)] or traits]" mode="trait"/>
      <xsl:call-template name="class-declarations"/>
      <xsl:call-template name="php-code">
        <xsl:with-param name="mapped" select="$mapped"/>
      </xsl:call-template>
    </mongodbodm-classes>
  </xsl:template>

  <!-- The first plain value of an annotation, else the value of one of its keys. -->
  <xsl:template name="plain-or-key">
    <xsl:param name="of"/>
    <xsl:param name="keys"/>
    <xsl:choose>
      <xsl:when test="$of/annotation-value"><xsl:value-of select="$of/annotation-value[1]/@value"/></xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$of/annotation-key-value[contains($keys, concat('|', @name, '|'))][1]/annotation-value/@value"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The constants of Doctrine\ODM\MongoDB\Mapping\ClassMetadata that a reference's storeAs may name. -->
  <xsl:variable name="store-as-constants"
                select="'|REFERENCE_STORE_AS_ID:id|REFERENCE_STORE_AS_REF:ref|REFERENCE_STORE_AS_DB_REF:dbRef|REFERENCE_STORE_AS_DB_REF_WITH_DB:dbRefWithDb|'"/>

  <!-- A reference's storeAs, a constant of the ODM's ClassMetadata (ClassMetadata::REFERENCE_STORE_AS_ID) by its value. -->
  <xsl:template name="store-as">
    <xsl:param name="of"/>
    <xsl:call-template name="attribute">
      <xsl:with-param name="of" select="$of"/>
      <xsl:with-param name="key" select="'storeAs'"/>
      <xsl:with-param name="name" select="'store-as'"/>
    </xsl:call-template>
    <xsl:variable name="text">
      <xsl:call-template name="value"><xsl:with-param name="of" select="$of"/><xsl:with-param name="key" select="'storeAs'"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="contains($text, '::')">
      <xsl:variable name="class">
        <xsl:call-template name="resolve"><xsl:with-param name="name" select="substring-before($text, '::')"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="value" select="substring-before(substring-after($store-as-constants, concat('|', substring-after($text, '::'), ':')), '|')"/>
      <xsl:if test="$class = 'Doctrine\ODM\MongoDB\Mapping\ClassMetadata' and $value != ''">
        <xsl:attribute name="store-as"><xsl:value-of select="$value"/></xsl:attribute>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template match="class">
    <xsl:param name="unmapped" select="false()"/>
    <!-- Its mapping: of a doc block and an attribute group that both map, the attribute
         group, as Doctrine 3 and an application whose classes use attributes read them; of a class
         only its doc block maps, and of its members, the doc blocks alone, as the annotation
         driver reads them (a member only attributes map is none of its). -->
    <xsl:variable name="annotations" select="annotations[key('doc-block-class', generate-id(ancestor::class[1])) and not(@group-begin = '#[')
                                             or not(key('doc-block-class', generate-id(ancestor::class[1])))
                                               and (@group-begin = '#[' or not(../annotations[@group-begin = '#['][annotation[starts-with(@full-name, $mapping)]]))]/annotation"/>
    <xsl:variable name="document" select="$annotations[@full-name = concat($mapping, 'Document')
                                          or @full-name = concat($mapping, 'File') or @full-name = concat($mapping, 'View')
                                          or @full-name = concat($mapping, 'QueryResultDocument')][1]"/>
    <xsl:variable name="superclass" select="$annotations[@full-name = concat($mapping, 'MappedSuperclass')]"/>
    <xsl:variable name="full-name" select="concat($namespace, substring('\', 1, number($namespace != '')), @name)"/>
    <xsl:variable name="after-extends" select="substring-after(normalize-space(@content-before), ' extends ')"/>
    <class name="{$full-name}" short-name="{@name}" namespace="{$namespace}" file="{$file}">
      <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
      <xsl:if test="key('doc-block-class', generate-id())">
        <xsl:attribute name="doc-block-mapped">true</xsl:attribute>
      </xsl:if>
      <xsl:choose>
        <xsl:when test="$document/@full-name = concat($mapping, 'File')">
          <xsl:attribute name="document-kind">file</xsl:attribute>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$document"/>
            <xsl:with-param name="key" select="'bucketName'"/>
            <xsl:with-param name="name" select="'bucket-name'"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="$document/@full-name = concat($mapping, 'View')">
          <xsl:attribute name="document-kind">view</xsl:attribute>
          <xsl:call-template name="class-attribute">
            <xsl:with-param name="of" select="$document"/>
            <xsl:with-param name="key" select="'rootClass'"/>
            <xsl:with-param name="name" select="'root-class'"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="$document/@full-name = concat($mapping, 'QueryResultDocument')">
          <xsl:attribute name="document-kind">query-result</xsl:attribute>
        </xsl:when>
      </xsl:choose>
      <xsl:attribute name="kind">
        <xsl:choose>
          <xsl:when test="$document">entity</xsl:when>
          <xsl:when test="$superclass or $unmapped">mapped-superclass</xsl:when>
          <xsl:otherwise>embeddable</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:if test="$after-extends != ''">
        <xsl:attribute name="extends">
          <xsl:call-template name="resolve">
            <xsl:with-param name="name" select="substring-before(concat($after-extends, ' '), ' ')"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:if>
      <xsl:call-template name="attribute">
        <xsl:with-param name="of" select="$document"/>
        <xsl:with-param name="key" select="'collection'"/>
      </xsl:call-template>
      <!-- A collection given as an array (collection: ['name' => 'logs', 'capped' => true]) is its name. -->
      <xsl:call-template name="attribute">
        <xsl:with-param name="of" select="$document/annotation-key-value[@name = 'collection']/annotation-array"/>
        <xsl:with-param name="key" select="'name'"/>
        <xsl:with-param name="name" select="'collection'"/>
      </xsl:call-template>
      <!-- A view's name is its collection. -->
      <xsl:call-template name="attribute">
        <xsl:with-param name="of" select="$document[@full-name = concat($mapping, 'View')]"/>
        <xsl:with-param name="key" select="'view'"/>
        <xsl:with-param name="name" select="'collection'"/>
      </xsl:call-template>
      <xsl:call-template name="class-attribute">
        <xsl:with-param name="of" select="$document | $superclass"/>
        <xsl:with-param name="key" select="'repositoryClass'"/>
        <xsl:with-param name="name" select="'repository-class'"/>
      </xsl:call-template>
      <xsl:for-each select="$annotations[@full-name = concat($mapping, 'InheritanceType')]">
        <xsl:attribute name="inheritance-type">
          <xsl:call-template name="plain-or-key">
            <xsl:with-param name="of" select="."/>
            <xsl:with-param name="keys" select="'|value|'"/>
          </xsl:call-template>
        </xsl:attribute>
      </xsl:for-each>
      <xsl:for-each select="$annotations[@full-name = concat($mapping, 'DiscriminatorField')]">
        <discriminator-field>
          <xsl:attribute name="name">
            <xsl:call-template name="plain-or-key">
              <xsl:with-param name="of" select="."/>
              <xsl:with-param name="keys" select="'|value|name|fieldName|'"/>
            </xsl:call-template>
          </xsl:attribute>
        </discriminator-field>
      </xsl:for-each>
      <xsl:for-each select="$annotations[@full-name = concat($mapping, 'DiscriminatorMap')]/annotation-array/annotation-key-value
                            | $annotations[@full-name = concat($mapping, 'DiscriminatorMap')]/annotation-key-value[@name = 'value']/annotation-array/annotation-key-value">
        <discriminator-map value="{@name}">
          <xsl:attribute name="class">
            <xsl:call-template name="resolve">
              <xsl:with-param name="name" select="string(annotation-value/@value)"/>
              <xsl:with-param name="quoted" select="boolean(annotation-value/@encapsuler)"/>
            </xsl:call-template>
          </xsl:attribute>
          <xsl:call-template name="written-attribute">
            <xsl:with-param name="of" select="ancestor::annotation[1]"/>
            <xsl:with-param name="value" select="annotation-value"/>
            <xsl:with-param name="name" select="'class'"/>
          </xsl:call-template>
        </discriminator-map>
      </xsl:for-each>
      <xsl:apply-templates select="variable[annotations[not(@group-begin = '#[' and key('doc-block-class', generate-id(current())))]
                                             /annotation[starts-with(@full-name, $mapping) or contains(@name, '\File\')]]
                                   [not($unmapped and contains(translate(concat(' ', normalize-space(concat(@list-declaration, substring-before(@content-before, concat('$', @name)))), ' '), 'PRIVATE', 'private'), ' private '))]"/>
      <xsl:call-template name="used-traits"/>
      <xsl:if test="$promoted-declared != 'true' and function[translate(@name, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') = '__construct' and contains(@parameters, '#[')]">
        <warning text="Warning: Class [{$full-name}] maps promoted constructor parameters with attributes, which are not imported ({$file})"/>
      </xsl:if>
    </class>
  </xsl:template>

  <xsl:template match="class" mode="trait">
    <trait name="{concat($namespace, substring('\', 1, number($namespace != '')), @name)}" file="{$file}">
      <xsl:attribute name="line"><xsl:call-template name="line"/></xsl:attribute>
      <xsl:for-each select="variable[annotations/annotation[starts-with(@full-name, $mapping) or contains(@name, '\File\')]]">
        <xsl:apply-templates select="."/>
        <!-- A member an attribute group maps as the annotation driver reads it for a class only
             its doc block maps: from its doc blocks alone, or nothing. -->
        <xsl:if test="annotations[@group-begin = '#['][annotation[starts-with(@full-name, $mapping) or contains(@name, '\File\')]]">
          <doc-block-reading of="{@name}">
            <xsl:if test="annotations[not(@group-begin = '#[')][annotation[starts-with(@full-name, $mapping) or contains(@name, '\File\')]]">
              <xsl:apply-templates select="."><xsl:with-param name="doc-block" select="true()"/></xsl:apply-templates>
            </xsl:if>
          </doc-block-reading>
        </xsl:if>
        <!-- One only doc blocks map is none as the attribute driver reads it for a class attributes map. -->
        <xsl:if test="not(annotations[@group-begin = '#['][annotation[starts-with(@full-name, $mapping) or contains(@name, '\File\')]])">
          <attribute-reading of="{@name}"/>
        </xsl:if>
      </xsl:for-each>
      <xsl:call-template name="used-traits"/>
    </trait>
  </xsl:template>

  <!-- The traits the class's use statements name, each resolved, in their order. -->
  <xsl:template name="used-traits">
    <xsl:for-each select="traits">
      <xsl:call-template name="use-trait-list">
        <xsl:with-param name="list" select="concat(@name, ',')"/>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="use-trait-list">
    <xsl:param name="list"/>
    <xsl:variable name="name" select="normalize-space(substring-before($list, ','))"/>
    <xsl:if test="$name != ''">
      <use-trait>
        <xsl:attribute name="name">
          <xsl:call-template name="resolve"><xsl:with-param name="name" select="$name"/></xsl:call-template>
        </xsl:attribute>
      </use-trait>
    </xsl:if>
    <xsl:if test="contains(substring-after($list, ','), ',')">
      <xsl:call-template name="use-trait-list">
        <xsl:with-param name="list" select="substring-after($list, ',')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="variable">
    <!-- As its class's; DOC-BLOCK, the doc blocks alone (a trait's member for such a class). -->
    <xsl:param name="doc-block" select="boolean(key('doc-block-class', generate-id(ancestor::class[1])))"/>
    <xsl:variable name="annotations" select="annotations[$doc-block and not(@group-begin = '#[')
                                             or not($doc-block)
                                               and (@group-begin = '#[' or not(../annotations[@group-begin = '#['][annotation[starts-with(@full-name, $mapping)]]))]/annotation"/>
    <xsl:variable name="id" select="$annotations[@full-name = concat($mapping, 'Id')]"/>
    <xsl:variable name="typed" select="$annotations[starts-with(@full-name, $mapping)]
                                        [contains($typed-fields, concat('|', substring-after(@full-name, $mapping), ':'))][1]"/>
    <xsl:variable name="field" select="$annotations[@full-name = concat($mapping, 'Field')] | $typed"/>
    <xsl:variable name="reference" select="$annotations[@full-name = concat($mapping, 'ReferenceOne')
                                            or @full-name = concat($mapping, 'ReferenceMany')][1]"/>
    <!-- The GridFS annotations (File\Filename and the like): the parser leaves a name of two
         segments below an alias unresolved, which is resolved here. -->
    <xsl:variable name="file-annotations-text">
      <xsl:for-each select="$annotations">
        <xsl:variable name="resolved">
          <xsl:choose>
            <xsl:when test="starts-with(@full-name, $mapping)"><xsl:value-of select="@full-name"/></xsl:when>
            <xsl:otherwise>
              <xsl:call-template name="resolve"><xsl:with-param name="name" select="string(@name)"/></xsl:call-template>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:if test="starts-with($resolved, concat($mapping, 'File\'))">
          <xsl:value-of select="concat(position(), ':', substring-after($resolved, concat($mapping, 'File\')), '|')"/>
        </xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="file-kind" select="substring-before(substring-after($file-annotations-text, ':'), '|')"/>
    <xsl:variable name="file-annotation" select="$annotations[position() = number(substring-before($file-annotations-text, ':'))]"/>
    <xsl:variable name="embed" select="($annotations[@full-name = concat($mapping, 'EmbedOne') or @full-name = concat($mapping, 'EmbedMany')]
                                        | $file-annotation[$file-kind = 'Metadata'])[1]"/>
    <xsl:variable name="file-field" select="$file-annotation[contains($file-fields, concat('|', $file-kind, ':'))]"/>
    <xsl:variable name="line"><xsl:call-template name="line"/></xsl:variable>
    <!-- A ReferenceOne or EmbedOne without targetDocument or discriminatorMap on a property typed by a
         class targets that class, as the ODM's class metadata completes it. -->
    <xsl:variable name="typed-target">
      <xsl:variable name="one" select="($reference | $embed)[1][@full-name = concat($mapping, 'ReferenceOne') or @full-name = concat($mapping, 'EmbedOne')]
                                       [not(annotation-key-value[@name = 'targetDocument'] or annotation-key-value[@name = 'discriminatorMap'])]"/>
      <xsl:if test="$one">
        <xsl:variable name="php-type"><xsl:call-template name="property-type"/></xsl:variable>
        <xsl:if test="string($php-type) != '' and not(contains($php-type, '|'))
                      and not(contains('|int|bool|float|string|array|iterable|mixed|object|callable|', concat('|', $php-type, '|')))">
          <xsl:call-template name="resolve"><xsl:with-param name="name" select="string($php-type)"/></xsl:call-template>
        </xsl:if>
      </xsl:if>
    </xsl:variable>
    <!-- A reference or embed without targetDocument whose discriminatorMap names its classes is
         one member per class of the map, as the ODM loads each of them by its stored key. -->
    <xsl:variable name="member-map" select="($reference | $embed)[1][not(annotation-key-value[@name = 'targetDocument'])]
                                            /annotation-key-value[@name = 'discriminatorMap']/annotation-array/annotation-key-value"/>
    <xsl:choose>
      <xsl:when test="$member-map">
        <xsl:variable name="property" select="@name"/>
        <xsl:for-each select="$member-map">
          <xsl:variable name="class">
            <xsl:call-template name="resolve">
              <xsl:with-param name="name" select="string(annotation-value/@value)"/>
              <xsl:with-param name="quoted" select="boolean(annotation-value/@encapsuler)"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:choose>
            <xsl:when test="$reference">
              <association name="{$property}" kind="{substring-after($reference/@full-name, $mapping)}" line="{$line}" target="{$class}">
                <xsl:call-template name="written-attribute">
                  <xsl:with-param name="of" select="$reference"/>
                  <xsl:with-param name="value" select="annotation-value"/>
                  <xsl:with-param name="name" select="'target'"/>
                </xsl:call-template>
                <xsl:call-template name="store-as"><xsl:with-param name="of" select="$reference"/></xsl:call-template>
              </association>
            </xsl:when>
            <xsl:otherwise>
              <embedded name="{$property}" many="{$embed/@full-name = concat($mapping, 'EmbedMany')}" line="{$line}" class="{$class}">
                <xsl:call-template name="written-attribute">
                  <xsl:with-param name="of" select="$embed"/>
                  <xsl:with-param name="value" select="annotation-value"/>
                  <xsl:with-param name="name" select="'class'"/>
                </xsl:call-template>
              </embedded>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </xsl:when>
      <xsl:when test="$reference">
        <association name="{@name}" kind="{substring-after($reference/@full-name, $mapping)}" line="{$line}">
          <xsl:call-template name="class-attribute">
            <xsl:with-param name="of" select="$reference"/>
            <xsl:with-param name="key" select="'targetDocument'"/>
            <xsl:with-param name="name" select="'target'"/>
          </xsl:call-template>
          <xsl:call-template name="bare-target"><xsl:with-param name="of" select="$reference"/></xsl:call-template>
          <xsl:if test="string($typed-target) != ''">
            <xsl:attribute name="target"><xsl:value-of select="$typed-target"/></xsl:attribute>
          </xsl:if>
          <xsl:call-template name="store-as"><xsl:with-param name="of" select="$reference"/></xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$reference"/>
            <xsl:with-param name="key" select="'mappedBy'"/>
            <xsl:with-param name="name" select="'mapped-by'"/>
          </xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$reference"/>
            <xsl:with-param name="key" select="'inversedBy'"/>
            <xsl:with-param name="name" select="'inversed-by'"/>
          </xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$reference"/>
            <xsl:with-param name="key" select="'repositoryMethod'"/>
            <xsl:with-param name="name" select="'repository-method'"/>
          </xsl:call-template>
          <xsl:if test="$reference/annotation-key-value[@name = 'cascade']">
            <xsl:attribute name="cascade">
              <xsl:for-each select="$reference/annotation-key-value[@name = 'cascade']//annotation-value">
                <xsl:if test="position() &gt; 1">,</xsl:if>
                <xsl:value-of select="@value"/>
              </xsl:for-each>
            </xsl:attribute>
          </xsl:if>
        </association>
      </xsl:when>
      <xsl:when test="$embed">
        <embedded name="{@name}" many="{$embed/@full-name = concat($mapping, 'EmbedMany')}" line="{$line}">
          <xsl:call-template name="class-attribute">
            <xsl:with-param name="of" select="$embed"/>
            <xsl:with-param name="key" select="'targetDocument'"/>
            <xsl:with-param name="name" select="'class'"/>
          </xsl:call-template>
          <xsl:call-template name="bare-target"><xsl:with-param name="of" select="$embed"/></xsl:call-template>
          <xsl:if test="string($typed-target) != ''">
            <xsl:attribute name="class"><xsl:value-of select="$typed-target"/></xsl:attribute>
          </xsl:if>
        </embedded>
      </xsl:when>
      <xsl:when test="$file-field">
        <xsl:variable name="spec" select="substring-after($file-fields, concat('|', $file-kind, ':'))"/>
        <field name="{@name}" db-name="{substring-before($spec, ':')}" type="{substring-before(substring-after($spec, ':'), '|')}" line="{$line}"/>
      </xsl:when>
      <xsl:when test="$id or $field">
        <field name="{@name}" line="{$line}">
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$field | $id"/>
            <xsl:with-param name="key" select="'name'"/>
            <xsl:with-param name="name" select="'db-name'"/>
          </xsl:call-template>
          <xsl:call-template name="attribute">
            <xsl:with-param name="of" select="$field | $id"/>
            <xsl:with-param name="key" select="'type'"/>
          </xsl:call-template>
          <!-- A type given as a constant of the ODM's Type class (type: Type::STRING) is its value. -->
          <xsl:variable name="type-text">
            <xsl:call-template name="value"><xsl:with-param name="of" select="$field | $id"/><xsl:with-param name="key" select="'type'"/></xsl:call-template>
          </xsl:variable>
          <xsl:if test="contains($type-text, '::')">
            <xsl:variable name="type-class">
              <xsl:call-template name="resolve"><xsl:with-param name="name" select="substring-before($type-text, '::')"/></xsl:call-template>
            </xsl:variable>
            <xsl:variable name="type-value" select="substring-before(substring-after($type-constants, concat('|', substring-after($type-text, '::'), ':')), '|')"/>
            <xsl:if test="$type-class = 'Doctrine\ODM\MongoDB\Types\Type' and $type-value != ''">
              <xsl:attribute name="type"><xsl:value-of select="$type-value"/></xsl:attribute>
            </xsl:if>
          </xsl:if>
          <xsl:if test="$typed and not($field/annotation-key-value[@name = 'type'])">
            <xsl:attribute name="type">
              <xsl:value-of select="substring-before(substring-after($typed-fields, concat('|', substring-after($typed/@full-name, $mapping), ':')), '|')"/>
            </xsl:attribute>
          </xsl:if>
          <xsl:if test="$id">
            <xsl:attribute name="id">true</xsl:attribute>
            <xsl:call-template name="attribute">
              <xsl:with-param name="of" select="$id"/>
              <xsl:with-param name="key" select="'strategy'"/>
            </xsl:call-template>
          </xsl:if>
        </field>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- A target document written as a string without namespace, which the ODM's class metadata
       completes in the namespace of the class it maps the property on (a trait's user). -->
  <xsl:template name="bare-target">
    <xsl:param name="of"/>
    <xsl:variable name="bare" select="$of/annotation-key-value[@name = 'targetDocument']/annotation-value[@encapsuler]/@value"/>
    <xsl:if test="string($bare) != '' and not(contains($bare, '\'))">
      <xsl:attribute name="target-bare"><xsl:value-of select="$bare"/></xsl:attribute>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
